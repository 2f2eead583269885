// One tick of the world: the clock, the statistics, every creature's turn.
#include "sim/rules.h"
#include "sim/seam.h"
#include "sim/world.h"

namespace quorblet {

Outcome Turn(World& w, Seam& seam, int i) {
  _animal& a = *w.Greeks[i];
  PullWithin(w, a);
  a.Draw(seam);
  TurnOrMove(w.rng, a);
  a.age += 1;
  if (a.sex == 0 && a.breeding() && a.pregnant == 0) {
    const Outcome o = MatingScan(w, i);
    if (!o.running()) return o;
  }
  if (a.pregnant == 1 && a.conceived + a.pregnancy < a.age) {
    const Outcome o = Birth(w, i);
    if (!o.running()) return o;
  }
  SelectionDraw(w, a);
  return {};
}

Outcome Tick(World& w, Seam& seam) {
  w.time += 1;
  if (w.time % 75 == 0) {
    Sample(w, w.Pop, w.MStr);
    seam.Chart(10, 410, 305, 64, 0, 0, 22875, 700, w.time, w.Pop, 10);
    seam.Chart(10, 410, 305, 64, 0, 0, 22875, 10, w.time, w.MStr, 13);
  }
  if (w.time % 10 != 0) {
    w.Strength.fill(0);
    for (int i = 0; i < w.G; ++i) {
      const _animal& a = *w.Greeks[i];
      if (a.living()) w.Strength[static_cast<int>(a.strength * 2.0)] += 1;
    }
    seam.Histogram(325, 410, 305, 64, 0, 0, 19, 40, w.Strength.data());
  }
  // The bound is read again at every step: a newborn appended during the
  // tick has its first turn later in the same tick.
  for (int i = 0; i < w.G; ++i) {
    const Outcome o = Turn(w, seam, i);
    if (!o.running()) return o;
  }
  return {};
}

}  // namespace quorblet
