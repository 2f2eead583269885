// The per-creature rules of a turn.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

#include "sim/animal.h"
#include "sim/arena.h"
#include "sim/chances.h"
#include "sim/outcome.h"
#include "sim/philox.h"
#include "sim/wide.h"
#include "sim/world.h"

namespace quorblet {

double Distance(double x1, double y1, double x2, double y2);
// Step 5: the female in slot i looks for breeding males nearer than the
// rules' mating distance.
Outcome MatingScan(World& w, int i);
// Step 5's draws for the female in slot i and the n > 0 candidates found
// (slots in any order: they are sorted, as every draw is made in slot order).
Outcome Mate(World& w, int i, std::int16_t* found, int n);
// Step 6: the birth of the female in slot i's young, when due.
Outcome Birth(World& w, int i);

// The rules that every slot takes every tick are defined here, so that the
// tick compiles them into its loop.

// A position as one pair (x low, y high): the pull, the step and the index's
// cell test each work on both coordinates at once, every lane rounding
// exactly as the scalar operation would.
using Pair = wide::Pair;
inline Pair LoadPair(const double* p) { return wide::Load(p); }
inline void StorePair(double* p, Pair v) { wide::Store(p, v); }
static_assert(offsetof(_animal, y) == offsetof(_animal, x) + sizeof(double) &&
                  offsetof(_animal, step_y) == offsetof(_animal, step_x) + sizeof(double),
              "a creature's pairs lie side by side");

// The arena limits as pairs, the smallest and the largest position.
struct Limits {
  Limits() : low(wide::Make(kArena.x1, kArena.y1)), high(wide::Make(kArena.x2, kArena.y2)) {}
  Pair low, high;
};

// Step 1 on a position: pulled back within the arena limits. max and min
// give exactly "x < x1 ? x1 : x" and "x > x2 ? x2 : x" on positions (never
// NaN), with nothing to guess.
inline Pair PullWithin(const Limits& l, Pair xy) { return wide::Min(wide::Max(xy, l.low), l.high); }

// Step 1: pull the position back within the arena limits.
inline void PullWithin(_animal& a) { StorePair(&a.x, PullWithin(Limits(), LoadPair(&a.x))); }

// Step 3 for a creature whose position is held in xy, with its draws worked
// out ahead: s1 and s2 are the first and second states after the
// generator's. Turn to a random heading, or take one step along the heading.
// Returns whether it turned, which draws the second as well.
inline bool TurnOrMove(std::uint32_t s1, std::uint32_t s2, _animal& a, Pair& xy) {
  // The step of 19 turns in 20 (in the classic world) is the one path laid
  // out straight; s1 is the draw of random(10000), tested against the
  // creature's own bound for its SpinChance.
  if (!a.turns.below(s1)) [[likely]] {
    // x += cos(direction) * velocity, y += sin(direction) * velocity.
    xy = wide::Add(xy, LoadPair(&a.step_x));
    return false;
  }
  // No step on a turning tick. The heading is RollDice() * 2.0 * pi.
  a.head(Draw10000(s2));
  return true;
}

// Step 3 for a creature whose position is held in xy, drawing from g.
inline void TurnOrMove(Generator& g, _animal& a, Pair& xy) {
  const std::uint32_t s = g.state();
  g.set_state(TurnOrMove(Ahead<1>(s), Ahead<2>(s), a, xy) ? Ahead<2>(s) : Ahead<1>(s));
}

// Step 3: turn to a random heading, or take one step along the heading.
inline void TurnOrMove(Generator& g, _animal& a) {
  Pair xy = LoadPair(&a.x);
  TurnOrMove(g, a, xy);
  StorePair(&a.x, xy);
}

// Step 3 drawing from Philox, for a creature whose position is held in xy,
// as the classic step 3 draws: the first word's dice below the creature's
// SpinChance turns it to the second word's heading (head_philox);
// otherwise it takes one step. The dice, m x 2^-53, and its compare are
// exact in doubles, so the creature's own SpinChance is its bound. The
// record's step is the heading's cosine and sine, the step their product
// with the velocity. Returns whether it turned.
inline bool TurnOrMove(Philox& g, _animal& a, Pair& xy) {
  const auto m = static_cast<std::int64_t>(g.next() >> 11);
  if (!(static_cast<double>(m) * 0x1p-53 < a.SpinChance)) [[likely]] {
    xy = wide::Add(xy, wide::Mul(LoadPair(&a.step_x), wide::Splat(a.velocity)));
    return false;
  }
  a.head_philox(g.next() >> 11);
  return true;
}

namespace detail {

// Whether the selection draw of random(10000), from the generator state s,
// kills a creature of this strength: the draw / 10000.0 below its death
// chance (DeathChance) + the tick's crowding chance, read from the world's
// table for the strengths it holds. A strength without a bin (none that
// the rules make) passes the table's test and is worked out.
inline bool Dies(const World& w, std::uint32_t s, const _animal& a) {
  // Indexed from the table's second entry, so that the + 1 costs nothing.
  if (!(w.tables().deaths_bound.data() + 1)[a.strength_bin].below(s)) [[likely]]
    return false;
  if (a.strength_bin >= 0) return true;
  return Draw10000(s) / 10000.0 < DeathChance(w.rules, a.strength) + w.tables().crowding_chance;
}

// The same for Philox's word of the draw: its dice u below the chance.
inline bool DiesOn(const World& w, std::uint64_t word, const _animal& a) {
  const std::uint64_t m = word >> 11;
  if (!(m < (w.tables().deaths_units.data() + 1)[a.strength_bin])) [[likely]]
    return false;
  if (a.strength_bin >= 0) return true;
  return static_cast<double>(m) * 0x1p-53 < DeathChance(w.rules, a.strength) + w.tables().crowding_chance;
}

// A creature the selection draw kills: dead, and its pregnancy's gametes,
// never read again, returned now.
inline void Expire(_animal& a) {
  a.age = a.dead;
  a.pregnant = 0;
  delete a.BabyMom;
  delete a.BabyDad;
  a.BabyMom = nullptr;
  a.BabyDad = nullptr;
}

}  // namespace detail

// Step 7: the strength-weighted selection draw, from g. Returns whether it
// killed the creature, which its caller then takes out of the index of
// breeding males.
// s is the state the draw leaves, drawn before the probability is known.
inline bool SelectionDraw(const World& w, std::uint32_t s, _animal& a) {
  const bool dies = detail::Dies(w, s, a);
  if (dies) [[unlikely]]
    detail::Expire(a);
  return dies;
}

// Step 7 drawing a word from Philox.
inline bool SelectionDraw(const World& w, Philox& g, _animal& a) {
  const bool dies = detail::DiesOn(w, g.next(), a);
  if (dies) [[unlikely]]
    detail::Expire(a);
  return dies;
}

// Step 7, drawing from g.
inline bool SelectionDraw(const World& w, Generator& g, _animal& a) { return SelectionDraw(w, g.step(), a); }

}  // namespace quorblet
