// The cost of a sweep's report next to its runs: counting one world's
// samples into the ensemble, and drawing the picture of a full ensemble.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/headless_backend.h"
#include "report/report.h"
#include "run/ensemble.h"
#include "run/sweep.h"

namespace quorblet {
namespace {

// Seed 1's samples: 152 of them, to its table-full end in tick 11453; with
// every measure of each, when measured.
struct SeedOne {
  std::vector<PopulationSample> samples;
  RunResult result;
  SweepRow row;
  explicit SeedOne(bool measured = false) {
    result = RunSeed({.seed = 1, .ticks = 100000, .samples = &samples, .row = measured ? &row : nullptr});
  }
};

void BM_EnsembleAddWorld(benchmark::State& state) {
  const SeedOne world;
  Ensemble e;
  for (auto _ : state) e.Add({world.samples, world.result.end_tick}, world.result);
  benchmark::DoNotOptimize(e.Running(0));
}
BENCHMARK(BM_EnsembleAddWorld);

// The same counting every measure of the samples too.
void BM_EnsembleAddWorldMeasured(benchmark::State& state) {
  const SeedOne world(true);
  Measures all;
  if (const Result<> read = ParseMeasures("all", &all); !read) state.SkipWithError(read.failure().line.c_str());
  Ensemble e;
  e.CountMeasures(all);
  for (auto _ : state) e.Add({world.samples, world.result.end_tick}, world.result, world.row.measured);
  benchmark::DoNotOptimize(e.Running(0));
}
BENCHMARK(BM_EnsembleAddWorldMeasured);

void BM_ReportDraw(benchmark::State& state) {
  const SeedOne world;
  Ensemble e;
  for (int i = 0; i < 1000; ++i) e.Add({world.samples, world.result.end_tick}, world.result);
  HeadlessBackend backend;
  auto machine = std::make_unique<Machine>(backend);
  int driver = 0, mode = 0;
  machine->gfx.initgraph(&driver, &mode, "");
  for (auto _ : state) DrawReport(*machine, e, {"0-999", 100000, 1000, ""});
}
BENCHMARK(BM_ReportDraw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorblet
