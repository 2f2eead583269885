// A watched run's tick.
#include "explore/watched_run.h"

#include "run/say_died_out.h"
#include "sim/tick_on.h"

namespace quorblet {

const Outcome& WatchedRun::Begin(const WorldDef& def, std::uint64_t s, const char* missing) {
  runner_.reset();
  world_.reset();
  // The inspector names each creature, its parents and its young (the
  // table's only: no rows of those gone).
  world_ = std::make_unique<World>(def, s, Measuring{.lineage = KeptLineage::table});
  seed = s;
  runner_ = std::make_unique<Runner>(*world_, seam);
  runner_->TickOnType<WatchedSeam>();
  return runner_->Start(missing);
}

const Outcome& WatchedRun::Step() {
  seam.log().Clear();
  const Outcome& o = runner_->Step();
  if (recording) recording->AfterTick(screen(), world_->time);
  Watch();
  return o;
}

void WatchedRun::Watch() {
  const LifeChange change = died.AfterTick(*world_);
  if (change == LifeChange::died_out) SayDiedOut(world_->time);
  if (change != LifeChange::none && controls != nullptr) {
    controls->show_died_out(change == LifeChange::died_out ? std::optional<std::int32_t>(world_->time) : std::nullopt);
  }
}

}  // namespace quorblet
