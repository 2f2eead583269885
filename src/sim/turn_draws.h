// A turn's draws from the world's generator, one class for each kind, for
// the one turn (tick_on.h): step 3's draws, the selection draw, and the
// generator lent to the world for a scan or a birth, which draw from the
// world's. Each works on its own copy of the generator: the world's could
// share memory with the creatures' fields as far as the compiler knows, and
// would go to memory and back at every store.
#pragma once

#include <cstdint>

#include "sim/generator.h"
#include "sim/philox.h"
#include "sim/rules.h"
#include "sim/world.h"

namespace quorblet {

// The classic generator's draws, worked out from the state a turn starts
// with: the step or turn takes the first (and the second when it turns),
// the selection draw the next, unless a scan or a birth draws in between.
class ClassicTurnDraws {
 public:
  explicit ClassicTurnDraws(const World& w) : g_(WorldDraws::classic(w)) {}

  // Step 3 for a creature whose position is held in xy.
  void turn_or_move(_animal& a, Pair& xy) {
    const std::uint32_t s = g_.state();
    const bool turned = TurnOrMove(Ahead<1>(s), Ahead<2>(s), a, xy);
    drawn_ = turned ? Ahead<2>(s) : Ahead<1>(s);      // the state after step 3
    selection_ = turned ? Ahead<3>(s) : Ahead<2>(s);  // the one after that
  }
  // The world's generator where step 3 left it, for a call that draws from
  // it (and for a run that ends in that call).
  void lend(World& w) const { WorldDraws::classic(w).set_state(drawn_); }
  // The state the call left, the selection draw the next.
  void take_back(const World& w) {
    drawn_ = WorldDraws::classic(w).state();
    selection_ = Ahead<1>(drawn_);
  }
  // Step 7 for the creature a.
  bool selection_draw(const World& w, _animal& a) {
    g_.set_state(selection_);
    return SelectionDraw(w, selection_, a);
  }
  // The world's generator after every turn.
  void keep(World& w) const { WorldDraws::classic(w) = g_; }

 private:
  Generator g_;
  std::uint32_t drawn_ = 0;
  std::uint32_t selection_ = 0;
};

// Philox's draws, each the next word of the stream as it comes.
class PhiloxTurnDraws {
 public:
  explicit PhiloxTurnDraws(const World& w) : g_(WorldDraws::philox(w)) {}

  void turn_or_move(_animal& a, Pair& xy) { TurnOrMove(g_, a, xy); }
  void lend(World& w) const { WorldDraws::philox(w) = g_; }
  void take_back(const World& w) { g_ = WorldDraws::philox(w); }
  bool selection_draw(const World& w, _animal& a) { return SelectionDraw(w, g_, a); }
  void keep(World& w) const { WorldDraws::philox(w) = g_; }

 private:
  Philox g_;
};

}  // namespace quorblet
