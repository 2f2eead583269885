// One seed's world run whole and its row: each run owns its world (and its
// screen, when drawn).
#include "run/sweep.h"

#include <atomic>
#include <memory>
#include <string>

namespace quorblet {

namespace {

// What the world of a seed's run measures.
Measuring MeasuringOf(const SeedRun& run) {
  return {.measures = run.row != nullptr,
          .every_tick = run.row != nullptr && run.every_tick,
          .sample_every = run.sample_every,
          .lineage = run.pedigree ? KeptLineage::pedigree : KeptLineage::none};
}

}  // namespace

RunResult RunSeed(const SeedRun& run) {
  World w(run.def, run.seed, MeasuringOf(run));
  RunHooks hooks;
  hooks.settled = OnceSettled::Stop;
  hooks.kept = run.samples;
  if (run.abandon) hooks.stop = [abandon = run.abandon] { return abandon->load(std::memory_order_relaxed); };
  if (run.row && run.samples) {
    run.row->measured.clear();
    hooks.measured = &run.row->measured;
  }
  NoSeam unseen;
  std::unique_ptr<Seam> drawn;
  const char* missing = nullptr;
  if (run.screen) drawn = run.screen(&missing);
  Runner runner(w, drawn ? *drawn : static_cast<Seam&>(unseen), hooks);
  runner.Start(missing);
  const RunResult r = runner.Run(run.ticks);
  if (run.row) run.row->measures = MeasureEnd(w);
  if (run.pedigree) *run.pedigree = w.lineage->Take();
  return r;
}

}  // namespace quorblet
