// quorblet: the simulation in its window, watched and looked into. The run's
// seed comes from --seed or the clock and is named on standard error; the
// pace from --pace, then the mouse wheel. A left click on a creature opens
// the inspector, a right click the run panel; any other key ends the run, as
// do a full table and memory running out.
#include <memory>
#include <optional>

#include "cli/cli.h"
#include "cli/pace_option.h"
#include "explore/watch.h"
#include "output/interrupt.h"
#include "platform/sdl/window_backend.h"
#include "sim/world.h"

int main(int argc, char** argv) {
  using namespace quorblet;
  auto app = cli::MakeApp(
      "quorblet",
      "The simulation of evolution by natural selection in its window. The mouse wheel sets the pace; a "
      "left click on a creature opens the inspector with its record and genes; a right click opens the "
      "run panel (pace, Save screen, Step, Resume, End run). In a dialog, keys belong to it (Escape "
      "closes it); otherwise any key ends the run (closing the window counts as a key).");
  std::optional<std::uint16_t> seed;
  std::optional<Pace> pace;
  cli::AddSeed(*app, seed);
  cli::AddPace(*app, pace);
  if (const auto status = cli::Parse(*app, argc, argv)) return *status;
  InstallInterruptHandlers();  // Ctrl-C closes the window as a key would

  WindowBackend backend(WindowOptions{});
  if (pace) backend.set_pace(*pace);
  auto machine = std::make_unique<Machine>(backend);
  auto world = std::make_unique<World>();
  WatchOptions options;
  options.seed = seed ? *seed : randomize(world->rng);
  options.controls = &backend;
  return WatchRun(*world, *machine, options);
}
