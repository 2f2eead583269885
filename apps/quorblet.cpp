// quorblet: the simulation in its window. The run is seeded from the clock
// and ends on any key (or closing the window), on a full table, or when
// memory runs out.
#include <memory>

#include "cli/cli.h"
#include "display/display_seam.h"
#include "output/interrupt.h"
#include "platform/sdl/window_backend.h"
#include "sim/world.h"

int main(int argc, char** argv) {
  using namespace quorblet;
  auto app = cli::MakeApp("quorblet",
                          "The simulation of evolution by natural selection in its window. Any key ends the "
                          "run (closing the window counts as a key); the mouse wheel sets the pace.");
  if (const auto status = cli::Parse(*app, argc, argv)) return *status;
  InstallInterruptHandlers();  // Ctrl-C closes the window as a key would
  WindowBackend backend(WindowOptions{});
  auto machine = std::make_unique<Machine>(backend);
  DisplaySeam seam(*machine);
  auto world = std::make_unique<World>();
  randomize(world->rng);
  const int status = RunProgram(*world, seam);
  return Interrupted() ? InterruptStatus() : status;
}
