// One tick of the world: the clock, the statistics, every creature's turn.
#include <array>

#include "sim/rules.h"
#include "sim/seam.h"
#include "sim/world.h"

namespace quorblet {

namespace {

// Whether the creature makes a mating scan: a female (sex 0), not pregnant,
// in her breeding window. The tests are folded into the sign of one number,
// so that the turn has one jump to guess, taken by about one turn in twelve:
// tested one by one, or even combined with &, the compiler jumps on the
// breeding window alone, which half the creatures are in, at random.
// mature < age < old exactly when age - mature - 1 and old - 1 - age are
// both at least 0 (ages are far from the ends of their 32 bits).
[[gnu::always_inline]] inline bool Scans(const _animal& a) {
  const std::int32_t after_mature = a.age - a.mature - 1;
  const std::int32_t before_old = a.old - 1 - a.age;
  const std::int32_t male_or_pregnant = -static_cast<std::int32_t>((a.sex | a.pregnant) != 0);
  return (after_mature | before_old | male_or_pregnant) >= 0;
}

// The turn of the creature in slot i, drawing from g, which follows the
// run's generator. The place in the values is the caller's local: a call
// that draws on its own gets a copy of it, so that the caller's copy, which
// every store to a creature might otherwise overwrite as far as the compiler
// knows, can stay in a register.
template <bool kDraw>
[[gnu::always_inline]] inline Outcome TurnOf(World& w, const Limits& limits, Draws& g,
                                             Seam& seam, int i) {
  _animal& a = *w.Greeks[i];
  // The position is worked on in a register and stored once it has moved.
  Pair xy = PullWithin(limits, LoadPair(&a.x));
  if constexpr (kDraw) {
    StorePair(&a.x, xy);
    a.Draw(seam);
  }
  TurnOrMove(g, a, xy);
  StorePair(&a.x, xy);
  w.males.follow(i, xy);
  a.age += 1;
  // The breeding window opens (age = mature + 1) or closes (age = old): a
  // male enters the index of breeding males or leaves it.
  if ((a.age == a.mature + 1) | (a.age == a.old)) [[unlikely]] Refile(w, i);
  if (Scans(a)) {
    Draws scan = g;
    const Outcome o = MatingScan(w, i, scan);
    g = scan;
    if (!o.running()) return o;
  }
  // The pregnancy's fields lie outside the turn's cache line: they are read
  // only for a pregnant creature.
  if (a.pregnant == 1 && a.conceived + a.pregnancy < a.age) {
    const Outcome o = Birth(w, i);  // draws nothing
    if (!o.running()) return o;
  }
  if (SelectionDraw(w, g, a)) [[unlikely]] Refile(w, i);
  return {};
}

// Every creature's turn. The bound is read again at every step: a newborn
// appended during the tick has its first turn later in the same tick.
template <bool kDraw>
Outcome Turns(World& w, Seam& seam) {
  const Limits limits(w);
  w.ahead.follow(w.rng);
  Draws g = w.ahead.draws();
  Outcome o;
  for (int i = 0; i < w.G && o.running(); ++i) {
    // The record a few turns ahead is fetched while this one is worked on:
    // the records are scattered over more than the first-level cache holds,
    // and a turn has little else to overlap with its record's first read.
    if (i + 4 < w.G) __builtin_prefetch(w.Greeks[i + 4]);
    o = TurnOf<kDraw>(w, limits, g, seam, i);
  }
  w.ahead.give_back(g);
  w.rng = w.ahead.generator();
  return o;
}

}  // namespace

Outcome Turn(World& w, Seam& seam, int i) {
  const Limits limits(w);
  w.ahead.follow(w.rng);
  Draws g = w.ahead.draws();
  const Outcome o = seam.draws() ? TurnOf<true>(w, limits, g, seam, i)
                                 : TurnOf<false>(w, limits, g, seam, i);
  w.ahead.give_back(g);
  w.rng = w.ahead.generator();
  return o;
}

Outcome Tick(World& w, Seam& seam) {
  w.time += 1;
  if (w.time % 75 == 0) {
    Sample(w, w.Pop, w.MStr);
    seam.Chart(10, 410, 305, 64, 0, 0, 22875, 700, w.time, w.Pop, 10);
    seam.Chart(10, 410, 305, 64, 0, 0, 22875, 10, w.time, w.MStr, 13);
  }
  // The histogram counts are only for the display.
  const bool draw = seam.draws();
  if (draw && w.time % 10 != 0) {
    // Counted in four interleaved sets, so that neighbours in the same bin
    // (most creatures share a few strengths) do not wait on each other's sums.
    std::array<std::array<int, 20>, 4> counts{};
    for (int i = 0; i < w.G; ++i) {
      const _animal& a = *w.Greeks[i];
      // The bin kept with the creature is strength x 2 already.
      const int bin = a.strength_bin >= 0 ? a.strength_bin : static_cast<int>(a.strength * 2.0);
      if (a.living()) counts[i & 3][bin] += 1;
    }
    for (int b = 0; b < 20; ++b) {
      w.Strength[b] = static_cast<std::int16_t>(counts[0][b] + counts[1][b] + counts[2][b] + counts[3][b]);
    }
    seam.Histogram(325, 410, 305, 64, 0, 0, 19, 40, w.Strength.data());
  }
  return draw ? Turns<true>(w, seam) : Turns<false>(w, seam);
}

}  // namespace quorblet
