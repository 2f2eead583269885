// A watched run's tick.
#include "explore/watched_run.h"

#include <cstdio>

#include "sim/end_words.h"
#include "sim/tick_on.h"

namespace quorblet {

void WatchedRun::Make(const WorldDef& def, std::uint64_t s) {
  runner_.reset();
  world_.reset();
  world_ = std::make_unique<World>(def, s);
  // The inspector names each creature, its parents and its young (the
  // table's only: no rows of those gone).
  world_->lineage = std::make_unique<Lineage>(world_->def.capacity, false);
  seed = s;
  runner_ = std::make_unique<Runner>(*world_, seam);
  runner_->TickOnType<WatchedSeam>();
}

const Outcome& WatchedRun::Step() {
  seam.log().Clear();
  outcome_ = runner_->Step();
  if (recording) recording->AfterTick(screen(), world_->time);
  Watch();
  return outcome_;
}

void WatchedRun::Watch() {
  const LifeChange change = died.AfterTick(*world_);
  if (change == LifeChange::died_out) {
    std::fprintf(stderr, "%s\n", DiedOutLine(world_->time).c_str());
    std::fflush(stderr);
  }
  if (change != LifeChange::none && controls != nullptr) {
    controls->show_died_out(change == LifeChange::died_out ? std::optional<std::int32_t>(world_->time)
                                                           : std::nullopt);
  }
}

}  // namespace quorblet
