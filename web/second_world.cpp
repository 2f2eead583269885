// The compare mode's second world, ticked in step.
#include "web/second_world.h"

namespace quorblet {

SecondWorld::SecondWorld(const WorldDef& def, std::uint64_t seed)
    : world_(def, seed), screen_(std::make_unique<HeadlessScreen>()) {
  const char* missing = nullptr;
  RunHooks hooks;
  // The hooks hold the address of samples_, so this object must stay where it is while the runner
  // lives.
  hooks.kept = &samples_;
  runner_ = std::make_unique<Runner>(world_, screen_->display(), std::move(hooks));
  screen_->Open(&missing);
  runner_->Start(missing);
  // Looks at the starting world too, before any step has run.
  if (!missing) Watch();
}

void SecondWorld::Watch() {
  switch (died_.AfterTick(world_)) {
    case LifeChange::died_out:
      died_out_ = world_.time;
      break;
    case LifeChange::lives_again:
      died_out_.reset();
      break;
    case LifeChange::none:
      break;
  }
}

bool SecondWorld::RunTo(std::int32_t tick) {
  bool ticked = false;
  while (world_.time < tick && !runner_->ended()) {
    runner_->Step();
    ticked = true;
    // Watched after each step rather than once a call, so died_out_ gets the tick of the change
    // itself even when one call runs many.
    Watch();
  }
  return ticked;
}

}  // namespace quorblet
