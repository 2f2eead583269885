// The generator's values worked out ahead of the draws that take them. The
// generator is one serial chain of multiplies, each waiting on the one
// before; but its values do not depend on how they are used, so they are made
// hundreds at a time, in eight lanes that each jump eight states at a step
// and do not wait on one another, and a draw only reads the next one. The
// values are a function of the state alone: a lookahead that has handed out
// k values stands exactly where the generator stands after k calls.
#pragma once

#include <array>
#include <cstdint>

#include "sim/generator.h"

namespace quorblet {

class Lookahead;

// A place in a lookahead's values, handing them out in turn: a small value
// that a loop of turns keeps in registers, and gives back to its lookahead
// when it is done.
class Draws {
 public:
  // The generator's next value, as Generator::rand() would give it.
  int rand() {
    if (next_ == end_) [[unlikely]] next_ = Refill(*ahead_);
    return Generator::Value(*next_++);
  }

 private:
  friend class Lookahead;
  Draws(Lookahead* ahead, const std::uint32_t* next, const std::uint32_t* end)
      : ahead_(ahead), next_(next), end_(end) {}
  // Makes the values that follow the last one made; returns the first.
  static const std::uint32_t* Refill(Lookahead& ahead);

  Lookahead* ahead_;
  const std::uint32_t* next_;
  const std::uint32_t* end_;
};

class Lookahead {
 public:
  static constexpr int kAhead = 512;  // values made at a time
  static constexpr int kLanes = 8;

  Lookahead() { start(Generator().state()); }
  // A place in the values points into them.
  Lookahead(const Lookahead&) = delete;
  Lookahead& operator=(const Lookahead&) = delete;

  // Goes on from g: the values made already are kept when this stands where
  // g stands, so a run that hands its generator back and forth between ticks
  // makes each value once.
  void follow(const Generator& g) {
    if (g.state() != state()) start(g.state());
  }
  // The generator as it stands after the values handed out so far.
  Generator generator() const {
    Generator g;
    g.set_state(state());
    return g;
  }
  std::uint32_t state() const { return next_ == states_.data() ? base_ : next_[-1]; }

  // The values from here on; until they are handed back with give_back, this
  // lookahead is not to be used otherwise.
  Draws draws() { return Draws(this, next_, states_.data() + kAhead); }
  void give_back(const Draws& d) { next_ = d.next_; }

 private:
  friend class Draws;

  // The states after base, in lanes: the first of each lane jumps from base,
  // every later one from its lane's state before.
  void start(std::uint32_t base) {
    static constexpr std::array<Jump, kLanes> kFirst = [] {
      std::array<Jump, kLanes> j{};
      for (int k = 0; k < kLanes; ++k) j[k] = JumpAhead(k + 1);
      return j;
    }();
    static constexpr Jump kStep = JumpAhead(kLanes);
    base_ = base;
    for (int k = 0; k < kLanes; ++k) states_[k] = kFirst[k].mul * base + kFirst[k].add;
    for (int k = kLanes; k < kAhead; ++k) states_[k] = kStep.mul * states_[k - kLanes] + kStep.add;
    next_ = states_.data();
  }

  alignas(64) std::array<std::uint32_t, kAhead> states_;
  std::uint32_t base_ = 0;  // the state before states_[0]
  const std::uint32_t* next_ = nullptr;
};

}  // namespace quorblet
