// quorblet: the simulation in its window, watched and looked into. The run's
// seed comes from --seed or the clock and is named on standard error; the
// pace from --pace, then the mouse wheel. A left click on a creature opens
// the inspector, a right click the run panel; any other key ends the run, as
// do a full table and memory running out (whose final screen stays until a
// key, a click or a close, unless --exit-at-end). --record keeps the run as
// watched in an animated GIF.
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "cli/cli.h"
#include "cli/pace_option.h"
#include "cli/world_options.h"
#include "explore/watch.h"
#include "output/interrupt.h"
#include "output/report.h"
#include "output/same_file.h"
#include "platform/sdl/window_backend.h"
#include "record/gif_recorder.h"
#include "sim/end_words.h"
#include "sim/world.h"

namespace {

using namespace quorblet;

constexpr const char* kProgram = "quorblet";

int Main(int argc, char** argv) {
  auto app = cli::MakeApp(
      "quorblet",
      "The simulation of evolution by natural selection in its window. The mouse wheel sets the pace; a "
      "left click on a creature opens the inspector with its record and genes; a right click opens the "
      "run panel (pace, Record, Save screen, World..., Save world, Step, Resume, End run). In a dialog, keys belong to "
      "it "
      "(Escape closes it); otherwise any key ends the run (closing the window counts as a key). A run that "
      "ends by itself (a full table, memory out) keeps its final screen, the end in the title, until a key, a "
      "click or closing the window.");
  cli::SeedWords seed_words;
  std::optional<Pace> pace;
  std::string record;
  std::int64_t record_every = 0;
  cli::AddSeed(*app, seed_words);
  cli::AddPace(*app, pace);
  cli::AddOutputFile(*app, "--record", record, "Record the run as watched as an animated GIF");
  cli::AddWhole(
      *app, "--record-every", record_every, 1, 1000000,
      "Keep a frame of the recording every N ticks of the world (default " + std::to_string(kDefaultRecordEvery) + ")");
  bool exit_at_end = false;
  app->add_flag("--exit-at-end", exit_at_end,
                "Close the window at once when the run ends by itself (a full table, memory out), for scripts")
      ->disable_flag_override();
  cli::WorldOptions world_options;
  cli::AddWorldOptions(*app, world_options);
  if (const Result<> parsed = cli::Parse(*app, argc, argv); !parsed) return cli::Say(*app, parsed.failure());
  if (record.empty() && record_every != 0) return cli::Say(*app, Refused("--record-every is for --record"));
  if (const auto clash = SameFileClash({{"--record", record}}, nullptr, {{"--world", world_options.file}}))
    return cli::Say(*app, Refused(*clash));
  WorldFile world_file;
  std::optional<std::uint64_t> seed;
  if (const Result<> built = cli::BuildWorld(world_options, &world_file); !built)
    return cli::Say(*app, built.failure());
  if (const Result<> read = cli::ReadSeeds(world_file.world, seed_words, &seed, nullptr); !read)
    return cli::Say(*app, read.failure());
  if (!seed) seed = world_file.seed;
  InstallInterruptHandlers();  // Ctrl-C closes the window as a key would

  WatchOptions options;
  if (!record.empty()) {
    auto recording =
        GifRecorder::Open(record, record_every != 0 ? static_cast<int>(record_every) : kDefaultRecordEvery);
    if (!recording) {
      return Tell(kProgram, CannotWrite(Named("the recording", record), recording.failure().line, Status::refused));
    }
    options.recording = std::move(*recording);
  }
  WindowBackend backend(WindowOptions{});
  if (!backend.open_or_say(kProgram)) return ExitCode(Status::failed);  // the recording's temporary goes with it
  if (pace) backend.set_pace(*pace);
  auto machine = std::make_unique<Machine>(backend);
  options.seed = seed ? *seed : randomize();
  options.controls = &backend;
  options.exit_at_end = exit_at_end;
  return WatchRun(world_file.world, *machine, std::move(options));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const std::bad_alloc&) {
    // Memory ran out outside the world's records (which never throw), at
    // start-up or for a recording: the window and the outputs are gone with
    // their temporaries, and the run ends as the world's out-of-memory stop.
    const Outcome end = Outcome::out_of_memory("start-up");
    std::fputs(OutOfMemoryLines(end.place).c_str(), stdout);
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", EndLine(end, 0).c_str());
    return ExitCode(Status::done);
  }
}
