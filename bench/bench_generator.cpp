// The classic world under each generator: the same parameters, the same
// seeds, run to the same tick (before a table fills), timed by the turns
// they take (creature-turns a second), so that the two generators' costs
// compare although their worlds differ. Philox is to stay within 1.3 times
// the classic generator's time a turn.
#include <benchmark/benchmark.h>

#include "sim/seam.h"
#include "sim/tick_on.h"
#include "sim/world.h"

namespace quorblet {
namespace {

constexpr int kSeeds = 8;
constexpr int kTicks = 6000;

void Generator(benchmark::State& state, GeneratorKind generator) {
  WorldDef def;
  def.generator = generator;
  std::int64_t turns = 0;
  for (auto _ : state) {
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
      World w(def, seed);
      NoSeam seam;
      Outcome o = StartUp(w, seam);
      while (o.running() && w.time < kTicks) {
        turns += w.G;
        o = TickOn(w, seam);
      }
      benchmark::DoNotOptimize(w.Pop);
    }
  }
  state.counters["turns/s"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
}

void BM_GeneratorClassic(benchmark::State& state) { Generator(state, GeneratorKind::classic); }
void BM_GeneratorPhilox(benchmark::State& state) { Generator(state, GeneratorKind::philox); }

BENCHMARK(BM_GeneratorClassic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeneratorPhilox)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorblet
