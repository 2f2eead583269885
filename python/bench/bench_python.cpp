// The Python module against the batch runner, side by side in one process:
// a whole undrawn run of a seed from Python (World(seed).run()) and through
// RunBatch, and a sweep on all cores from Python (quorblet.sweep) and as the
// batch runner's --seeds runs it (RunExperiment). The interpreter is embedded; the module comes from the build.
#include <benchmark/benchmark.h>
#include <pybind11/embed.h>

#include <cstdint>
#include <vector>

#include "run/experiment.h"
#include "run/runner.h"

namespace py = pybind11;

namespace quorblet {
namespace {

py::module_& Module() {
  static py::module_ m = [] {
    py::module_::import("sys").attr("path").attr("insert")(0, QUORBLET_PYTHON_DIR);
    return py::module_::import("quorblet");
  }();
  return m;
}

void BM_PythonWorldRun(benchmark::State& state) {
  const py::object world = Module().attr("World");
  std::int64_t ticks = 0;
  for (auto _ : state) {
    py::object w = world(state.range(0));
    w.attr("run")();
    ticks += w.attr("tick").cast<std::int64_t>();
  }
  state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}

void BM_BatchRunNoDraw(benchmark::State& state) {
  std::int64_t ticks = 0;
  for (auto _ : state) {
    World w(WorldDef{}, static_cast<std::uint64_t>(state.range(0)));
    NoSeam seam;
    const RunResult r = RunBatch(w, seam, 100000, nullptr);
    ticks += r.end_tick;
    benchmark::DoNotOptimize(r.population);
  }
  state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}

// Seeds 0 to N - 1 on all cores, to their end or tick 100000.
constexpr int kSweepSeeds = 600;

void BM_PythonSweep(benchmark::State& state) {
  const py::object sweep = Module().attr("sweep");
  for (auto _ : state) {
    py::object rows = sweep(py::module_::import("builtins").attr("range")(kSweepSeeds));
    benchmark::DoNotOptimize(rows.ptr());
  }
  state.counters["runs/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kSweepSeeds), benchmark::Counter::kIsRate);
}

void BM_CliSweep(benchmark::State& state) {
  ExperimentPlan plan;
  for (int s = 0; s < kSweepSeeds; ++s) plan.seeds.push_back(static_cast<std::uint64_t>(s));
  for (auto _ : state) {
    std::vector<SweepRow> rows;
    RunExperiment(plan, AllRuns(plan.Runs()), [&](const ExperimentRow& r) {
      rows.push_back(r.row);
      return true;
    });
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["runs/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kSweepSeeds), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_BatchRunNoDraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PythonWorldRun)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CliSweep)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PythonSweep)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quorblet

int main(int argc, char** argv) {
  py::scoped_interpreter python;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
