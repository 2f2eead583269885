// Watching a world die out.
#include "sim/died_out.h"

namespace quorblet {

namespace {

int FirstLiving(const World& w) {
  for (int i = 0; i < w.G; ++i) {
    if (w.Greeks[i]->living()) return i;
  }
  return -1;
}

}  // namespace

LifeChange DiedOutWatch::AfterTick(const World& w) {
  // A settled world is skipped until its count of changes differs from the one recorded.
  if (settled_ && w.changes.size() == settled_changes_) return LifeChange::none;
  // The bound is tested first, so the remembered slot is never read past the table's end.
  if (!out_ && living_ < w.G && w.Greeks[living_]->living()) return LifeChange::none;
  const int living = FirstLiving(w);
  if (living >= 0) {
    living_ = living;
    if (!out_) return LifeChange::none;
    out_ = false;
    return LifeChange::lives_again;
  }
  // Reached only with nobody living, and refreshed even when the death was already told.
  settled_ = Settled(w);
  settled_changes_ = w.changes.size();
  if (out_) return LifeChange::none;
  out_ = true;
  return LifeChange::died_out;
}

}  // namespace quorblet
