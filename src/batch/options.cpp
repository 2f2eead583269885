// The batch runner's flags: every value checked, nothing guessed.
#include "batch/options.h"

#include "cli/cli.h"
#include "record/gif_recorder.h"

namespace quorblet {

std::optional<int> ParseBatchOptions(int argc, const char* const* argv, BatchOptions* o) {
  auto app = cli::MakeApp("quorblet-batch",
                          "Runs the world flat out without a window: one run, its population samples as CSV "
                          "on standard output (tick,population,mean_strength every 75 ticks) and how it "
                          "ended on standard error; or a sweep over many seeds, one CSV row a seed.");
  cli::AddSeed(*app, o->seed);
  cli::AddWhole(*app, "--ticks", o->ticks, 0, INT64_MAX, "Run at most N ticks (default 100000)");
  cli::AddOutputFile(*app, "--dump", o->dump, "Write the population table as CSV when the run ends");
  cli::AddOutputFile(*app, "--screenshot", o->screenshot, "Write the screen as PNG when the run ends");
  cli::AddOutputFile(*app, "--record", o->record, "Record the run as an animated GIF");
  cli::AddWhole(*app, "--record-every", o->record_every, 1, 1000000,
                "Keep a frame of the recording every N ticks (default " +
                    std::to_string(kDefaultRecordEvery) + ")");
  bool no_draw = false;
  app->add_flag("--no-draw", no_draw, "Run with no display at all (same results, faster)")->disable_flag_override();
  cli::AddSeedList(*app, o->seeds);
  cli::AddWhole(*app, "--jobs", o->jobs, 1, 1024, "Threads of a sweep (default: all cores)");
  if (auto status = cli::Parse(*app, argc, argv)) return status;
  o->draw = !no_draw;

  if (!o->draw && !o->screenshot.empty()) return cli::Refuse(*app, "--screenshot needs the display: drop --no-draw");
  if (!o->draw && !o->record.empty()) return cli::Refuse(*app, "--record needs the display: drop --no-draw");
  if (o->seeds && (o->seed || !o->dump.empty() || !o->screenshot.empty()))
    return cli::Refuse(*app, "--seeds runs many worlds: it takes no --seed, --dump or --screenshot");
  if (o->seeds && !o->record.empty()) return cli::Refuse(*app, "--record records one run: it takes no --seeds");
  if (o->record.empty() && o->record_every != 0) return cli::Refuse(*app, "--record-every is for --record");
  if (o->record_every == 0) o->record_every = kDefaultRecordEvery;
  if (!o->seeds && o->jobs != 0) return cli::Refuse(*app, "--jobs is for --seeds sweeps");
  return std::nullopt;
}

}  // namespace quorblet
