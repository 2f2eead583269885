// Worlds of other parameters beside the classic one, in time per
// creature-turn (every creature of the table takes a turn every tick), so
// that worlds of other sizes and rules compare: the classic world, one that
// changes every rule parameter but keeps the fast paths (the index for
// mating distances it covers), one that reaches past the index, a table of
// 20000 places, and the classic rules in tables of 700 to 32767 places
// filled to 1 in 3.5 at the start (the classic world's share), where a
// creature's turn should cost the same whatever the table's size.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "run/runner.h"
#include "sim/world_def.h"

namespace quorblet {
namespace {

// The world of the settings; a refused one skips the benchmark.
WorldDef Defined(benchmark::State& state, const std::vector<std::string>& settings) {
  WorldDef d;
  for (const std::string& s : settings) {
    if (const Result<> set = SetAssignment(d, s); !set) state.SkipWithError(set.failure().line.c_str());
  }
  return d;
}

void Run(benchmark::State& state, const WorldDef& def, std::int64_t ticks) {
  std::int64_t turns = 0, ran = 0;
  for (auto _ : state) {
    World w(def, static_cast<std::uint64_t>(state.range(0)));
    NoSeam seam;
    RunHooks hooks;
    hooks.after_tick = [&turns](const World& world) { turns += world.G; };
    const RunResult r = RunBatch(w, seam, ticks, hooks);
    ran += r.end_tick;
    benchmark::DoNotOptimize(r.population);
  }
  state.counters["ns/turn"] =
      benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ran), benchmark::Counter::kIsRate);
}

void BM_ClassicWorld(benchmark::State& state) { Run(state, WorldDef{}, 100000); }
void BM_CustomWorld(benchmark::State& state) {
  Run(state,
      Defined(state, {"spin_chance=0.1", "velocity=1.5", "mating_distance=10", "mating_exponent=4", "death_max=0.0015",
                      "death_min=0.0001", "strength_min=1", "strength_max=8", "mutation=0.01", "mutation_step=2"}),
      100000);
}
void BM_FarMatingWorld(benchmark::State& state) { Run(state, Defined(state, {"mating_distance=20"}), 100000); }
void BM_LargeWorld(benchmark::State& state) {
  Run(state, Defined(state, {"capacity=20000", "population=5000", "death_max=0.0015"}), 100000);
}
// The table's size from the argument, 2000 ticks of seed 1.
void BM_Capacity(benchmark::State& state) {
  const auto capacity = static_cast<int>(state.range(0));
  const std::string population = std::to_string(static_cast<int>(capacity / 3.5));
  WorldDef def = Defined(state, {"capacity=" + std::to_string(capacity), "population=" + population});
  std::int64_t turns = 0;
  for (auto _ : state) {
    World w(def, 1);
    NoSeam seam;
    RunHooks hooks;
    hooks.after_tick = [&turns](const World& world) { turns += world.G; };
    const RunResult r = RunBatch(w, seam, 2000, hooks);
    benchmark::DoNotOptimize(r.population);
  }
  state.counters["ns/turn"] =
      benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // A run's creature-turns, to divide its instructions by.
  state.counters["turns"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kAvgIterations);
}

BENCHMARK(BM_ClassicWorld)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomWorld)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FarMatingWorld)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeWorld)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Capacity)->Arg(700)->Arg(2800)->Arg(11200)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorblet
