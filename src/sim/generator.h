// The one random generator of a run, and the draws the rules make from it.
#pragma once

#include <cstdint>

namespace quorblet {

// A linear congruential generator of 15-bit values: each call advances the
// 32-bit state as state * 22695477 + 1 and returns bits 16 to 30.
class Generator {
 public:
  Generator() = default;
  explicit Generator(std::uint16_t seed) { srand(seed); }

  void srand(std::uint16_t seed) { state_ = seed; }
  int rand() { return static_cast<int>((step() >> 16) & 0x7FFFu); }
  // Advances the state and returns it: the value is its bits 16 to 30.
  std::uint32_t step() {
    state_ = state_ * 22695477u + 1u;
    return state_;
  }
  std::uint32_t state() const { return state_; }
  void set_state(std::uint32_t state) { state_ = state; }

 private:
  std::uint32_t state_ = 1;
};

// The state n steps on from a state s, as one multiply and one add: n steps
// compose into one of the same form. A turn works out the values it may
// draw side by side from the state it starts with, so that one turn's draws
// are one multiply after the last turn's instead of a chain of them.
template <int n>
constexpr std::uint32_t Ahead(std::uint32_t s) {
  struct Leap {
    std::uint32_t mul = 1, add = 0;
  };
  constexpr Leap leap = [] {
    Leap l;
    for (int k = 0; k < n; ++k) l = {l.mul * 22695477u, l.add * 22695477u + 1u};
    return l;
  }();
  return s * leap.mul + leap.add;
}
static_assert(Ahead<2>(7u) == (7u * 22695477u + 1u) * 22695477u + 1u);

// A whole number from 0 to n - 1 (n >= 1): one value r of the generator,
// r * n / 32768 in 32-bit signed arithmetic, truncated, as a 16-bit int.
inline int random(Generator& g, int n) {
  const std::int32_t r = g.rand();
  return static_cast<std::int16_t>(r * static_cast<std::int32_t>(n) / 32768);
}

// random(10000) worked out from the state a step returned: r * 10000 / 32768
// for its value r, taken as (r << 16) * 10000 >> 31 in 64 bits, which drops
// the same fraction (the product is never negative) in fewer operations.
inline int Draw10000(std::uint32_t state) {
  return static_cast<int>((static_cast<std::uint64_t>(state & 0x7FFF0000u) * 10000u) >> 31);
}

// A bound on the raw state for "random(10000) < k": the draw is below k
// exactly when its value r (bits 16 to 30 of the state) is below the first
// r whose draw reaches k. Shifted up by one bit, the state drops bit 31 and
// holds r above 17 bits that cannot lift it past r << 17: one shift and one
// compare, without working out the draw. Every value is below 32768, which
// has no 32-bit bound of its own: the largest, above every shifted (even)
// state, stands for it.
class DrawBound {
 public:
  constexpr DrawBound() = default;
  // The first r whose draw r * 10000 / 32768 reaches k is the least r with
  // r * 10000 >= k * 32768.
  explicit constexpr DrawBound(int k) {
    const std::int64_t r = k <= 0 ? 0 : (std::int64_t{k} * 32768 + 9999) / 10000;
    bound_ = r < 32768 ? static_cast<std::uint32_t>(r) << 17 : 0xFFFFFFFFu;
  }
  bool below(std::uint32_t state) const { return state << 1 < bound_; }

 private:
  std::uint32_t bound_ = 0;
};

// One of 0, 0.0001, ..., 0.9999: random(10000) / 10000.0.
inline double RollDice(Generator& g) { return random(g, 10000) / 10000.0; }

// The number of draws v of random(10000) with v / 10000.0 < p: such a draw
// is below p exactly when v is below this count.
constexpr int DrawsBelow(double p) {
  int lo = 0, hi = 10000;  // the first v with !(v / 10000.0 < p), by bisection
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (mid / 10000.0 < p) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

// The classic generator's draws as the rules make them, for the rules
// written once for either generator (Philox has the same two).
struct ClassicDraws {
  Generator& g;
  int random(int n) { return quorblet::random(g, n); }
  double dice() { return RollDice(g); }
};

// The number of 53-bit draws m (a dice of m x 2^-53) below p: such a dice
// is below p exactly when m is below this count (p x 2^53 is exact).
constexpr std::uint64_t UnitsBelow(double p) {
  if (!(p > 0.0)) return 0;
  if (p >= 1.0) return std::uint64_t{1} << 53;
  const double t = p * 0x1p53;
  const auto whole = static_cast<std::uint64_t>(t);
  return static_cast<double>(whole) == t ? whole : whole + 1;
}

// A seed from the clock: the low 16 bits of the calendar time in seconds. A
// world is made with it as with any other seed, and the run names it so
// that it can be repeated.
std::uint16_t randomize();

}  // namespace quorblet
