// The drawing hot path: every creature drawn is one 12 x 12 putimage, and
// the panels are redrawn with bars.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/graphics.h"

namespace quorblet {
namespace {

// Times single drawing calls on a bare Graphics, with no backend or Machine. Each benchmark starts
// its own screen and prepares it outside the timed loop, and counts one item per iteration, so the
// rate reads as calls a second.
Graphics Started() {
  Graphics g;
  int driver = 9, mode = 2;
  g.initgraph(&driver, &mode, "");
  return g;
}

void PutImage12(benchmark::State& state) {
  Graphics g = Started();
  g.setfillstyle(SOLID_FILL, 15);
  g.bar(0, 0, 11, 11);
  std::vector<std::uint8_t> image(g.imagesize(0, 0, 11, 11));
  g.getimage(0, 0, 11, 11, image.data());
  int x = 0, y = 0;
  for (auto _ : state) {
    g.putimage(x, y, image.data(), COPY_PUT);
    // The remainders keep x at most 627 and y at most 467, so the image ends by 638 and 478,
    // inside the screen, while its position keeps changing.
    x = (x + 37) % 628;
    y = (y + 23) % 468;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PutImage12);

void Bar(benchmark::State& state) {
  Graphics g = Started();
  const int side = static_cast<int>(state.range(0));
  int colour = 0;
  for (auto _ : state) {
    g.setfillstyle(SOLID_FILL, colour = (colour + 1) & 15);
    g.bar(100, 100, 100 + side - 1, 100 + side - 1);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Bar)->Arg(12)->Arg(200);

}  // namespace
}  // namespace quorblet
