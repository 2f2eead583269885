// An experiment's throughput, in runs a second: 480 worlds (seeds 0-479 of
// the classic world) on all cores as the one point of a grid, as a sweep
// runs them, and a grid of four points over 120 seeds, the same number of
// runs.
#include <benchmark/benchmark.h>

#include "run/experiment.h"

namespace quorblet {
namespace {

constexpr int kSeeds = 480;

void BM_ExperimentRunsASecond(benchmark::State& state) {
  ExperimentPlan plan;
  // One point, the classic world's own value: the sweep's very runs.
  if (const Result<> added = AddVary(plan.grid, plan.world, "mating_exponent=8"); !added) {
    state.SkipWithError(added.failure().line.c_str());
  }
  for (int s = 0; s < kSeeds; ++s) plan.seeds.push_back(static_cast<std::uint64_t>(s));
  for (auto _ : state) {
    RunExperiment(plan, AllRuns(plan.Runs()), [](const ExperimentRow& r) {
      benchmark::DoNotOptimize(r.row.result.end_tick);
      return true;
    });
  }
  state.counters["runs/s"] =
      benchmark::Counter(static_cast<double>(kSeeds), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ExperimentRunsASecond)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_ExperimentOfFourPointsRunsASecond(benchmark::State& state) {
  ExperimentPlan plan;
  if (const Result<> added = AddVary(plan.grid, plan.world, "mating_exponent=2,4,6,8"); !added) {
    state.SkipWithError(added.failure().line.c_str());
  }
  for (int s = 0; s < kSeeds / 4; ++s) plan.seeds.push_back(static_cast<std::uint64_t>(s));
  for (auto _ : state) {
    RunExperiment(plan, AllRuns(plan.Runs()), [](const ExperimentRow& r) {
      benchmark::DoNotOptimize(r.row.result.end_tick);
      return true;
    });
  }
  state.counters["runs/s"] =
      benchmark::Counter(static_cast<double>(kSeeds), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ExperimentOfFourPointsRunsASecond)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}  // namespace
}  // namespace quorblet
