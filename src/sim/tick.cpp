// A tick and a single turn on any seam, through its virtual calls; the
// tick's code is in tick_on.h.
#include "sim/tick_on.h"

namespace quorblet {

Outcome Turn(World& w, Seam& seam, int i) {
  const Limits limits(w);
  if (w.philox) {
    MaleIndex::Places places(w.males);
    const PhiloxSpin spin(w);
    Philox g = w.stream;
    const Outcome o = seam.draws()
                          ? ticks::PhiloxTurnOf<true, Seam>(w, w.Greeks.data(), places, limits, spin, g, seam, i, w.found.data())
                          : ticks::PhiloxTurnOf<false, Seam>(w, w.Greeks.data(), places, limits, spin, g, seam, i, w.found.data());
    if (o.running()) w.stream = g;
    return o;
  }
  const Spin spin = w.spin;
  Generator g = w.rng;
  const Animal* const table = w.Greeks.data();
  MaleIndex::Places places(w.males);
  const Outcome o =
      seam.draws() ? ticks::TurnOf<true, Seam>(w, table, places, limits, spin, g, seam, i, w.found.data())
                   : ticks::TurnOf<false, Seam>(w, table, places, limits, spin, g, seam, i, w.found.data());
  if (o.running()) w.rng = g;
  return o;
}

Outcome Tick(World& w, Seam& seam) { return TickOn(w, seam); }

}  // namespace quorblet
