// Comparing a file's record with the experiment being resumed: the cost per
// change of the world stays the same however many there are (the
// complexity Google Benchmark fits should be linear).
#include <benchmark/benchmark.h>

#include <string>

#include "batch/provenance.h"
#include "run/world_file.h"

namespace quorblet {
namespace {

// A plan of one seed whose world changes velocity at each of n ticks; a
// file refused skips the benchmark.
ExperimentPlan PlanOfChanges(benchmark::State& state, std::int64_t n) {
  std::string text;
  for (std::int64_t k = 1; k <= n; ++k)
    text += "[[change]]\ntick = " + std::to_string(k) + "\nvelocity = " + std::to_string(1 + k % 7) + "\n";
  WorldFile file;
  if (const Result<> read = ReadWorldTable(toml::parse(text), "world file", &file); !read) {
    state.SkipWithError(read.failure().line.c_str());
  }
  ExperimentPlan plan;
  plan.world = file.world;
  plan.seeds = {1};
  return plan;
}

void BM_RecordComparedWithItsExperiment(benchmark::State& state) {
  const ExperimentPlan plan = PlanOfChanges(state, state.range(0));
  const std::string record = ExperimentRecord(plan);
  for (auto _ : state) {
    const std::string differences = RecordDifferences(record, plan);
    if (!differences.empty()) state.SkipWithError(differences.c_str());
    benchmark::DoNotOptimize(differences);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RecordComparedWithItsExperiment)
    ->Arg(4000)
    ->Arg(40000)
    ->Arg(160000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace quorblet
