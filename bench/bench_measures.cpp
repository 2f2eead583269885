// What the measures cost a sweep: 96 worlds of the classic world to tick
// 20000 with their samples kept, as --samples runs them, without measures
// and with every one of them (--measure all). The goal: at most 3 % more.
#include <benchmark/benchmark.h>

#include "run/experiment.h"

namespace quorblet {
namespace {

void BM_SweepWithSamples(benchmark::State& state) {
  ExperimentPlan plan;
  for (int s = 0; s < 96; ++s) plan.seeds.push_back(static_cast<std::uint64_t>(s));
  plan.ticks = 20000;
  plan.samples = true;
  plan.jobs = 4;
  if (state.range(0) != 0) {
    const Result<> read = ParseMeasures("all", &plan.measures);
    if (!read) state.SkipWithError(read.failure().line.c_str());
  }
  for (auto _ : state) {
    RunExperiment(plan, AllRuns(plan.Runs()), [](const ExperimentRow& r) {
      benchmark::DoNotOptimize(r.row.samples.data());
      return true;
    });
  }
  state.SetLabel(state.range(0) != 0 ? "--measure all" : "no measures");
  state.counters["runs/s"] = benchmark::Counter(96.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SweepWithSamples)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// One world on one thread, with and without every measure: the steadier
// figure on a busy machine.
void BM_OneWorldWithSamples(benchmark::State& state) {
  const bool measured = state.range(0) != 0;
  for (auto _ : state) {
    SweepRow row;
    row.result = RunSeed({.seed = 3, .ticks = 8000, .samples = &row.samples, .row = measured ? &row : nullptr});
    benchmark::DoNotOptimize(row.samples.data());
  }
  state.SetLabel(measured ? "measured" : "no measures");
}
BENCHMARK(BM_OneWorldWithSamples)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace quorblet
