// One tick of the world: the clock, the statistics, every creature's turn.
#include <array>

#include "sim/rules.h"
#include "sim/seam.h"
#include "sim/world.h"

namespace quorblet {

namespace {

// The turn of the creature in slot i, drawing from g, which follows the
// run's generator.
template <bool kDraw>
[[gnu::always_inline]] inline Outcome TurnOf(World& w, const Limits& limits, Lookahead& g,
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
  // The three tests combined without short cuts: one jump instead of three
  // that follow the creatures' sexes and ages.
  if ((a.sex == 0) & (a.mature < a.age) & (a.age < a.old) & (a.pregnant == 0)) {
    const Outcome o = MatingScan(w, i, g);
    if (!o.running()) return o;
  }
  // The pregnancy's fields lie outside the turn's cache line: they are read
  // only for a pregnant creature.
  if (a.pregnant == 1 && a.conceived + a.pregnancy < a.age) {
    const Outcome o = Birth(w, i);  // draws nothing
    if (!o.running()) return o;
  }
  SelectionDraw(w, g, a);
  return {};
}

// Every creature's turn. The bound is read again at every step: a newborn
// appended during the tick has its first turn later in the same tick.
template <bool kDraw>
Outcome Turns(World& w, Seam& seam) {
  const Limits limits(w);
  Lookahead& g = w.ahead;
  g.follow(w.rng);
  Outcome o;
  for (int i = 0; i < w.G && o.running(); ++i) {
    // The record a few turns ahead is fetched while this one is worked on:
    // the records are scattered over more than the first-level cache holds,
    // and a turn has little else to overlap with its record's first read.
    if (i + 4 < w.G) __builtin_prefetch(w.Greeks[i + 4]);
    o = TurnOf<kDraw>(w, limits, g, seam, i);
  }
  w.rng = g.generator();
  return o;
}

}  // namespace

Outcome Turn(World& w, Seam& seam, int i) {
  const Limits limits(w);
  Lookahead& g = w.ahead;
  g.follow(w.rng);
  const Outcome o = seam.draws() ? TurnOf<true>(w, limits, g, seam, i)
                                 : TurnOf<false>(w, limits, g, seam, i);
  w.rng = g.generator();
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
