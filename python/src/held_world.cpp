// The held world's ticks: those of the batch runner's loop, one at a time.
#include "held_world.h"

#include "display/display_seam.h"
#include "sim/end_words.h"

namespace quorblet::python {

HeldWorld::HeldWorld(const WorldDef& def, std::uint16_t seed, bool draw)
    : seed_(seed), world_(def, seed) {
  world_.measuring = true;
  if (draw) {
    machine_ = std::make_unique<Machine>(backend_);
    seam_ = std::make_unique<DisplaySeam>(*machine_);
  } else {
    seam_ = std::make_unique<NoSeam>();
  }
  outcome_ = StartUp(world_, *seam_);
}

void HeldWorld::TickOnce() {
  outcome_ = Tick(world_, *seam_);
  // Taken after every tick whose time is a sample's, as the batch runner's rows are.
  if (world_.time % kSampleEvery == 0) {
    samples_.push_back({world_.time, world_.Pop, world_.MStr});
    measured_.push_back(world_.measured);
  }
}

void HeldWorld::Step() {
  if (!ended()) TickOnce();
}

HeldWorld::Stopped HeldWorld::RunTo(std::int64_t target, bool until_settled) {
  while (!ended() && world_.time < target) {
    TickOnce();
    if (ended()) break;
    if (until_settled && world_.time % kSampleEvery == 0 && world_.Pop == 0 && Settled(world_)) {
      return Stopped::Settled;
    }
  }
  return ended() ? Stopped::Ended : Stopped::AtTick;
}

std::string HeldWorld::end_words() const {
  return ended() ? EndWords(outcome_, world_.time) : std::string();
}

const Screen* HeldWorld::screen() const { return machine_ ? &machine_->gfx.screen() : nullptr; }

}  // namespace quorblet::python
