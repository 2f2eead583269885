// Ticks per second of whole runs of fixed seeds, without and with the
// display drawn (the full screen, as the program draws it, kept in memory).
#include <benchmark/benchmark.h>

#include <memory>

#include "display/display_seam.h"
#include "platform/headless_backend.h"
#include "run/runner.h"

namespace quorblet {
namespace {

void WholeRun(benchmark::State& state, bool draw) {
  const auto seed = static_cast<std::uint64_t>(state.range(0));
  std::int64_t ticks = 0;
  for (auto _ : state) {
    World w(WorldDef{}, seed);
    HeadlessBackend backend;
    auto machine = std::make_unique<Machine>(backend);
    DisplaySeam display(*machine);
    // Drawn as the program draws: the screen opened, its sprites made.
    const char* place = nullptr;
    if (draw && !display.GraphicsInit(&place)) {
      state.SkipWithError("the screen could not be opened");
      return;
    }
    NoSeam none;
    Seam& seam = draw ? static_cast<Seam&>(display) : none;
    const RunResult r = RunBatch(w, seam, 100000, nullptr);
    ticks += r.end_tick;
    benchmark::DoNotOptimize(r.population);
  }
  state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}

void BM_WholeRunNoDraw(benchmark::State& state) { WholeRun(state, false); }
void BM_WholeRunDrawn(benchmark::State& state) { WholeRun(state, true); }

BENCHMARK(BM_WholeRunNoDraw)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRunDrawn)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorblet
