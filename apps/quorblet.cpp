// quorblet: the simulation in its window, watched and looked into. The run's
// seed comes from --seed or the clock and is named on standard error; the
// pace from --pace, then the mouse wheel. A left click on a creature opens
// the inspector, a right click the run panel; any other key ends the run, as
// do a full table and memory running out. --record keeps the run as watched
// in an animated GIF.
#include <memory>
#include <optional>
#include <string>

#include "cli/cli.h"
#include "cli/pace_option.h"
#include "explore/watch.h"
#include "output/interrupt.h"
#include "output/report.h"
#include "platform/sdl/window_backend.h"
#include "record/gif_recorder.h"
#include "sim/world.h"

int main(int argc, char** argv) {
  using namespace quorblet;
  auto app = cli::MakeApp(
      "quorblet",
      "The simulation of evolution by natural selection in its window. The mouse wheel sets the pace; a "
      "left click on a creature opens the inspector with its record and genes; a right click opens the "
      "run panel (pace, Record, Save screen, Step, Resume, End run). In a dialog, keys belong to it "
      "(Escape closes it); otherwise any key ends the run (closing the window counts as a key).");
  std::optional<std::uint16_t> seed;
  std::optional<Pace> pace;
  std::string record;
  std::int64_t record_every = 0;
  cli::AddSeed(*app, seed);
  cli::AddPace(*app, pace);
  cli::AddOutputFile(*app, "--record", record, "Record the run as watched as an animated GIF");
  cli::AddWhole(*app, "--record-every", record_every, 1, 1000000,
                "Keep a frame of the recording every N ticks of the world (default " +
                    std::to_string(kDefaultRecordEvery) + ")");
  if (const auto status = cli::Parse(*app, argc, argv)) return *status;
  if (record.empty() && record_every != 0) return cli::Refuse(*app, "--record-every is for --record");
  InstallInterruptHandlers();  // Ctrl-C closes the window as a key would

  WatchOptions options;
  if (!record.empty()) {
    std::string error;
    options.recording =
        GifRecorder::Open(record, record_every != 0 ? static_cast<int>(record_every) : kDefaultRecordEvery, &error);
    if (!options.recording) {
      CannotWrite("quorblet", Named("the recording", record), error);
      return cli::kUsageError;
    }
  }
  WindowBackend backend(WindowOptions{});
  if (pace) backend.set_pace(*pace);
  auto machine = std::make_unique<Machine>(backend);
  auto world = std::make_unique<World>();
  options.seed = seed ? *seed : randomize(world->rng);
  options.controls = &backend;
  return WatchRun(*world, *machine, std::move(options));
}
