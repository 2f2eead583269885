// The simulation flat out in a real window against the batch runner's
// headless screen: the same seed, the same drawing, the same ticks; the
// window adds only its key polls and the frames it presents. Needs an X
// display (for instance Xvfb): without one the benchmark says so and skips.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "display/display_seam.h"
#include "platform/headless_backend.h"
#include "platform/sdl/window_backend.h"
#include "run/runner.h"

namespace quorblet {
namespace {

// Start-up outside the timing (the window opens there), then ticks with a key
// poll before each, as the program runs them, to the run's end.
template <class MakeBackend>
void FlatOut(benchmark::State& state, MakeBackend make) {
  std::int64_t ticks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto backend = make();
    auto machine = std::make_unique<Machine>(*backend);
    DisplaySeam seam(*machine);
    World w(WorldDef{}, static_cast<std::uint64_t>(state.range(0)));
    const char* place = nullptr;
    if (!seam.GraphicsInit(&place)) state.SkipWithError(place);
    Outcome o = StartUp(w, seam);
    state.ResumeTiming();
    while (o.running() && !machine->kbhit()) o = Tick(w, seam);
    state.PauseTiming();
    ticks += w.time;
    machine->gfx.restorecrtmode();
    state.ResumeTiming();
  }
  state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
}

void BM_FlatOutInWindow(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr) {
    state.SkipWithError("needs an X display (DISPLAY), e.g. xvfb-run");
    return;
  }
  FlatOut(state, [] {
    WindowOptions options;
    options.pace_step = kFlatOutStep;
    return std::make_unique<WindowBackend>(options);
  });
}

void BM_FlatOutHeadless(benchmark::State& state) {
  FlatOut(state, [] { return std::make_unique<HeadlessBackend>(); });
}

BENCHMARK(BM_FlatOutInWindow)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FlatOutHeadless)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace quorblet
