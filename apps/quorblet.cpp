// quorblet: the simulation in its window. The command line is ignored; the
// run is seeded from the clock and ends on any key (or closing the window),
// on a full table, or when memory runs out.
#include <memory>

#include "display/display_seam.h"
#include "platform/sdl/window_backend.h"
#include "sim/world.h"

int main() {
  using namespace quorblet;
  WindowBackend backend(WindowOptions{});
  auto machine = std::make_unique<Machine>(backend);
  DisplaySeam seam(*machine);
  auto world = std::make_unique<World>();
  randomize(world->rng);
  return RunProgram(*world, seam);
}
