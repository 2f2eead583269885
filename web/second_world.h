// The second world of the page's compare mode: a world of its own
// definition on the same seed, run in step with the one watched (to its
// tick, frame by frame) on a screen in memory as the batch runner's drawn
// run has it, so that each of the page's two screens is the batch runner's
// screen for its world. It has no inspector or run panel: the controls are
// the watched run's.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "display/headless_screen.h"
#include "run/runner.h"
#include "sim/died_out.h"
#include "sim/world.h"

namespace quorblet {

class SecondWorld {
 public:
  SecondWorld(const WorldDef& def, std::uint64_t seed);
  SecondWorld(const SecondWorld&) = delete;
  SecondWorld& operator=(const SecondWorld&) = delete;

  // Ticks on until its tick is tick or its run ended; whether it ticked.
  bool RunTo(std::int32_t tick);

  const World& world() const { return world_; }
  World& world() { return world_; }
  const Screen& screen() const { return screen_->screen(); }
  const std::vector<PopulationSample>& samples() const { return samples_; }
  const Outcome& outcome() const { return runner_->outcome(); }
  // The tick its last creature died in, once it has died out (and until one
  // lives again).
  std::optional<std::int32_t> died_out() const { return died_out_; }

 private:
  void Watch();
  World world_;
  std::unique_ptr<HeadlessScreen> screen_;
  std::vector<PopulationSample> samples_;
  std::unique_ptr<Runner> runner_;
  DiedOutWatch died_;
  std::optional<std::int32_t> died_out_;
};

}  // namespace quorblet
