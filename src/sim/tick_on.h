// One tick of the world on a seam of a known type: the clock, the
// statistics, every creature's turn. With a final seam class S the seam's
// calls are direct, and a creature's drawing (when S has it inline) is
// worked into its turn; Tick is the same on any seam, through its virtual
// calls.
#pragma once

#include <array>

#include "sim/rules.h"
#include "sim/seam.h"
#include "sim/turn_draws.h"
#include "sim/world.h"

namespace quorblet {

namespace ticks {

// The turn of the creature in slot i, its draws from the run's generator
// through d (ClassicTurnDraws or PhiloxTurnDraws, turn_draws.h), which works
// on its own copy: it is lent to the world before every call that draws on
// its own, and taken back after it. found has room for a scan's
// candidates, every slot. slots is the loop's count of slots in use,
// brought up to date after a birth (the only change to it).
template <bool kDraw, class S, class D>
[[gnu::always_inline]] inline Outcome TurnOf(World& w, const Animal* table, MaleIndex::Places& places,
                                             const Limits& limits, D& d, S& seam, int i, std::int16_t* found,
                                             int& slots) {
  _animal& a = *table[i];
  // The position is worked on in a register and stored once it has moved.
  Pair xy = PullWithin(limits, LoadPair(&a.x));
  if constexpr (kDraw) {
    StorePair(&a.x, xy);
    a.Draw(seam);
  }
  d.turn_or_move(a, xy);
  StorePair(&a.x, xy);
  places.follow(i, xy);
  a.age += 1;
  // The breeding window opens (age = mature + 1) or closes (age = old), the
  // creature reaches or passes its death age, or its young are due: a male
  // enters the index of breeding males or leaves it, the slot's marks
  // change, and the slot's schedule moves on to the next change.
  if (places.due(i, a.age)) [[unlikely]] {
    Refile(w, i);
    // The pregnancy's fields lie outside the turn's cache line: they are
    // read only when the schedule falls due. A mother due now does not scan
    // (she is pregnant): her birth comes next.
    if (a.pregnant == 1 && a.conceived + a.pregnancy < a.age) {
      d.lend(w);
      const Outcome o = Birth(w, i);
      if (!o.running()) return o;
      slots = w.G;
      // The rest of the turn is the slot's: a mother past her death age can
      // be the first expired slot herself, and then her record is released
      // and the selection draw is her newborn's, which holds slot i now.
      d.take_back(w);
      if (d.selection_draw(w, *table[i])) Refile(w, i);
      return {};
    }
  }
  // A mating scan for a female (sex 0), not pregnant, in her breeding
  // window: the tests are folded into one number, so that the turn has one
  // jump to guess, taken by about one turn in twelve.
  if ((places.no_scan(i) | a.pregnant) == 0) {
    // The index's look at the cells around her is worked in the turn: four
    // scans in five find no male within reach and end there. One that finds
    // some, or whose reach the cells do not cover, goes on to the draws.
    const double x = wide::Low(xy), y = wide::High(xy);
    const int n = w.males.reaches() && MaleIndex::covers(x, y) ? w.males.near(x, y, found) : -1;
    if (n != 0) {
      d.lend(w);
      const Outcome o = n > 0 ? Mate(w, i, found, n) : MatingScan(w, i);
      if (!o.running()) return o;
      d.take_back(w);
    }
  }
  if (d.selection_draw(w, a)) [[unlikely]]
    Refile(w, i);
  return {};
}

// Every creature's turn, drawing through D. The bound follows the births: a
// newborn appended during the tick has its first turn later in the same
// tick.
template <bool kDraw, class S, class D>
Outcome TurnsWith(World& w, S& seam) {
  const Limits limits;
  D d(w);
  std::int16_t* const found = w.found.data();
  // The table never moves (births write into its places), so its start is
  // kept here rather than read through the world at every turn.
  const Animal* const table = w.Greeks.data();
  MaleIndex::Places places(w.males);
  for (int i = 0, slots = w.G; i < slots; ++i) {
    // The record a few turns ahead is fetched while this one is worked on:
    // the records are scattered over more than the first-level cache holds,
    // and a turn has little else to overlap with its record's first read.
    // Past the slots in use it reads a null entry, and a prefetch of any
    // address is safe, so the look-ahead needs no bound.
    __builtin_prefetch(table[i + World::kAhead]);
    const Outcome o = TurnOf<kDraw, S, D>(w, table, places, limits, d, seam, i, found, slots);
    if (!o.running()) return o;  // the world's generator is up to date
  }
  d.keep(w);
  return {};
}

// Every creature's turn, from the world's generator.
template <bool kDraw, class S>
Outcome Turns(World& w, S& seam) {
  return w.philox ? TurnsWith<kDraw, S, PhiloxTurnDraws>(w, seam) : TurnsWith<kDraw, S, ClassicTurnDraws>(w, seam);
}

}  // namespace ticks

template <class S>
Outcome TickOn(World& w, S& seam) {
  w.time += 1;
  // Rule changes hold from right after the clock step of their tick.
  if (w.time == w.tables().next_change) [[unlikely]]
    ApplyDueChanges(w);
  const bool chart = w.time % kSampleEvery == 0;
  const bool sample = w.sample_every == kSampleEvery ? chart : w.time % w.sample_every == 0;
  if (sample) {
    if (w.measuring) [[unlikely]]
      MeasureSample(w);
    else Sample(w, w.Pop, w.MStr);
  } else if (chart) {
    Sample(w, w.Pop, w.MStr);
  }
  if (chart) seam.Sampled(w.time, w.Pop, w.MStr, w.def.capacity);
  // The histogram counts are only for the display.
  const bool draw = seam.draws();
  if (draw && w.time % 10 != 0) {
    // Counted in four interleaved sets, so that neighbours in the same bin
    // (most creatures share a few strengths) do not wait on each other's sums.
    std::array<std::array<int, 20>, 4> counts{};
    for (int i = 0, slots = w.G; i < slots; ++i) {
      const _animal& a = *w.Greeks[i];
      // The bin kept with the creature is strength x 2 already.
      const int bin = a.strength_bin >= 0 ? a.strength_bin : static_cast<int>(a.strength * 2.0);
      if (a.living()) counts[i & 3][bin] += 1;
    }
    for (int b = 0; b < 20; ++b) {
      w.Strength[b] = static_cast<std::int16_t>(counts[0][b] + counts[1][b] + counts[2][b] + counts[3][b]);
    }
    seam.Counted(w.Strength.data(), w.def.capacity);
  }
  if (w.rules.crowding != 0) [[unlikely]]
    UseCrowding(w);
  const Outcome o = draw ? ticks::Turns<true, S>(w, seam) : ticks::Turns<false, S>(w, seam);
  if (w.measure_ticks) [[unlikely]]
    MeasureTick(w);
  return o;
}

}  // namespace quorblet
