// A tick and a single turn on any seam, through its virtual calls; the
// tick's code is in tick_on.h.
#include "sim/tick_on.h"

namespace quorblet {

Outcome Turn(World& w, Seam& seam, int i) {
  const Limits limits(w);
  Generator g = w.rng;
  const Animal* const table = w.Greeks.data();
  MaleIndex::Places places(w.males);
  int slots = w.G;
  const Outcome o =
      seam.draws() ? ticks::TurnOf<true, Seam>(w, table, places, limits, g, seam, i, w.found.data(), slots)
                   : ticks::TurnOf<false, Seam>(w, table, places, limits, g, seam, i, w.found.data(), slots);
  if (o.running()) w.rng = g;
  return o;
}

Outcome Tick(World& w, Seam& seam) { return TickOn(w, seam); }

}  // namespace quorblet
