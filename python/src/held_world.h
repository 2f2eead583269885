// A world the Python module holds between calls: made from its definition
// and seed, drawn on a headless screen of its own or not drawn at all, ticked
// one at a time or to a tick by the runner every front door uses, with the
// population samples it took and how it ended, as the batch runner words it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/headless_screen.h"
#include "platform/screen.h"
#include "run/runner.h"
#include "run/samples.h"
#include "sim/seam.h"
#include "sim/world.h"

namespace quorblet::python {

class HeldWorld {
 public:
  // The world is started at once (seeded, its screen laid out): tick 0, the
  // table the batch runner's --ticks 0 dump shows. Its samples are kept
  // every sample_every ticks.
  HeldWorld(const WorldDef& def, std::uint64_t seed, bool draw, std::int32_t sample_every = kSampleEvery);
  HeldWorld(const HeldWorld&) = delete;
  HeldWorld& operator=(const HeldWorld&) = delete;

  using Stopped = Runner::Stopped;

  // Ticks until the world's tick is target or it ends. With until_settled it
  // also stops once it has settled (died out with no creature that could
  // ever be born again: nothing but the clock would change).
  Stopped RunTo(std::int64_t target, bool until_settled) { return run_.RunTo(target, until_settled); }
  // One tick, unless the world has ended.
  void Step() { run_.Step(); }

  bool ended() const { return run_.ended(); }
  // How it ended ("full 12681", "out of memory 3 Birth - create"), or "" while it runs.
  std::string end_words() const;
  // "ended: " and those words, or "" while it runs.
  std::string end_line() const;

  const World& world() const { return world_; }
  std::uint64_t seed() const { return seed_; }
  bool draws() const { return screen_ != nullptr; }
  // The screen, when drawn (else null).
  const Screen* screen() const { return screen_ ? &screen_->screen() : nullptr; }
  // The samples taken so far, one every 75 ticks.
  const std::vector<PopulationSample>& samples() const { return samples_; }
  // Their measures (a held world always takes them: they cost a sample's
  // walk of the table every 75 ticks). It keeps its lineage too
  // (world().lineage): a row a creature seeded or born.
  const std::vector<SampleMeasures>& measured() const { return measured_; }

 private:
  std::uint64_t seed_;
  std::unique_ptr<HeadlessScreen> screen_;
  NoSeam unseen_;
  World world_;
  std::vector<PopulationSample> samples_;
  std::vector<SampleMeasures> measured_;
  Runner run_;
};

}  // namespace quorblet::python
