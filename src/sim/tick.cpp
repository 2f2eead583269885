// A tick and a single turn on any seam, through its virtual calls; the
// tick's code is in tick_on.h.
#include "sim/tick_on.h"

namespace quorblet {

namespace {

// The turn of slot i's creature drawing through D (turn_draws.h).
template <class D>
Outcome TurnWith(World& w, Seam& seam, int i) {
  const Limits limits;
  D d(w);
  const Animal* const table = w.Greeks.data();
  MaleIndex::Places places(w.males);
  int slots = w.G;
  const Outcome o = seam.draws()
                        ? ticks::TurnOf<true, Seam, D>(w, table, places, limits, d, seam, i, w.found.data(), slots)
                        : ticks::TurnOf<false, Seam, D>(w, table, places, limits, d, seam, i, w.found.data(), slots);
  if (o.running()) d.keep(w);
  return o;
}

}  // namespace

Outcome Turn(World& w, Seam& seam, int i) {
  return w.philox ? TurnWith<PhiloxTurnDraws>(w, seam, i) : TurnWith<ClassicTurnDraws>(w, seam, i);
}

Outcome Tick(World& w, Seam& seam) { return TickOn(w, seam); }

}  // namespace quorblet
