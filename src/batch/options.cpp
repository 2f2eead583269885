// The batch runner's flags: every value checked, nothing guessed.
#include "batch/options.h"

#include <filesystem>

#include "batch/experiment_file.h"

#include "cli/cli.h"
#include "cli/world_options.h"
#include "output/same_file.h"
#include "record/gif_recorder.h"
#include "report/picture_format.h"
#include "words/numbers.h"
#include "words/quote.h"

namespace quorblet {

namespace {

// The files an experiment reads: its world and experiment files, and the
// parts in a folder to merge (part-*.csv, samples parts too).
std::vector<AskedOutput> ReadFiles(const std::string& world, const ExperimentOptions& e) {
  std::vector<AskedOutput> files = {{"--world", world}, {"--experiment", e.experiment}};
  if (e.merge.empty()) return files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(e.merge, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("part-", 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".csv") == 0) {
      files.push_back({"the part", entry.path().string()});
    }
  }
  return files;
}

// Whether path names something other than a regular file (a device, a pipe).
bool IsDevice(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  return !ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

}  // namespace

std::optional<int> ParseBatchOptions(int argc, const char* const* argv, BatchOptions* o) {
  auto app = cli::MakeApp("quorblet-batch",
                          "Runs the world flat out without a window: one run, its population samples as CSV "
                          "on standard output (tick,population,mean_strength every 75 ticks) and how it "
                          "ended on standard error; or a sweep over many seeds, one CSV row a seed.");
  cli::AddSeed(*app, o->seed_words);
  // The world's clock is 32 bits.
  cli::AddWhole(*app, "--ticks", o->ticks, 0, kMostTicks, "Run at most N ticks (default 100000)");
  cli::AddOutputFile(*app, "--dump", o->dump, "Write the population table as CSV when the run ends");
  cli::AddOutputFile(*app, "--screenshot", o->screenshot, "Write the screen as PNG when the run ends");
  cli::AddOutputFile(*app, "--record", o->record, "Record the run as an animated GIF");
  cli::AddWhole(*app, "--record-every", o->record_every, 1, 1000000,
                "Keep a frame of the recording every N ticks (default " +
                    std::to_string(kDefaultRecordEvery) + ")");
  bool no_draw = false;
  app->add_flag("--no-draw", no_draw, "Run with no display at all (same results, faster)")->disable_flag_override();
  cli::AddSeedList(*app, o->seed_words);
  cli::AddWhole(*app, "--jobs", o->jobs, 1, 1024, "Threads of a sweep (default: all cores)");
  cli::AddOutputFile(*app, "--samples", o->samples,
                     "With --seeds: every world's population samples as one CSV "
                     "(seed,tick,population,mean_strength), seed by seed");
  cli::AddOutputFile(*app, "--report", o->report,
                     "With --seeds: a picture of the ensemble or of the experiment's points (population and "
                     "mean strength against ticks, end ticks, counts, and a panel per --measure of the samples), PNG "
                     "or, for FILE.svg, SVG");
  cli::AddOutputFile(*app, "--summary", o->summary,
                     "With --seeds: a CSV row a point at the last sample tick: its runs, how many died out or "
                     "filled the table, n (the worlds living then), and the mean, standard error and 95 % "
                     "interval of the mean strength, the population and every --measure");
  app->add_option_function<std::string>(
         "--band",
         [o](const std::string& text) {
           if (text != "ci" && text != "percentiles")
             throw cli::BadValue("--band takes ci or percentiles, not '" + text + "'");
           o->band_ci = text == "ci";
         },
         "The report's bands: percentiles (the 10th to the 90th, about the median; the default) or ci (the "
         "95 % interval of the mean, about the mean)")
      ->type_name("KIND");
  app->add_option_function<std::string>(
         "--measure",
         [o](const std::string& text) {
           if (const std::string error = ParseMeasures(text, &o->measures); !error.empty())
             throw cli::BadValue("--measure " + error);
         },
         "Add columns after the usual ones: variance, sd, min_strength, max_strength, males, females, pregnant, "
         "mean_age, births, deaths (since the previous sample; a row's: in the run), and in a sweep's rows "
         "died_out (the tick the last creature died, empty if none did) and peak_population (with peak_tick); "
         "all for every one; repeatable")
      ->type_name("NAME[,NAME...]")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  cli::WorldOptions world;
  cli::AddWorldOptions(*app, world);
  app->add_flag("--print-world", o->print_world,
                "Print the world (every parameter, commented, changes last) as a world file and exit")
      ->disable_flag_override();
  AddExperimentOptions(*app, o->experiment);
  if (auto status = cli::Parse(*app, argc, argv)) return status;
  // An experiment: its file, then --world and --set, then --vary, every
  // point of the grid checked as a world.
  if (o->experiment.grid_asked()) {
    if (auto status = BuildExperiment(*app, world, o)) return status;
  } else if (auto status = cli::BuildWorld(*app, world, &o->world)) {
    return status;
  } else if (auto status = cli::ReadSeeds(*app, o->world.world, o->seed_words, &o->seed, &o->seeds)) {
    return status;
  }
  if (!o->seed && !o->seeds) o->seed = o->world.seed;
  if (o->print_world) return std::nullopt;
  o->draw = !no_draw;
  // An experiment file may give the seeds.
  const bool sweep = o->seeds || !o->experiment.experiment.empty();

  if (!o->draw && !o->screenshot.empty()) return cli::Refuse(*app, "--screenshot needs the display: drop --no-draw");
  if (!o->draw && !o->record.empty()) return cli::Refuse(*app, "--record needs the display: drop --no-draw");
  if (sweep && (o->seed || !o->dump.empty() || !o->screenshot.empty()))
    return cli::Refuse(*app, "--seeds runs many worlds: it takes no --seed, --dump or --screenshot");
  if (sweep && !o->record.empty()) return cli::Refuse(*app, "--record records one run: it takes no --seeds");
  if (o->record.empty() && o->record_every != 0) return cli::Refuse(*app, "--record-every is for --record");
  if (o->record_every == 0) o->record_every = kDefaultRecordEvery;
  if (!sweep && o->jobs != 0) return cli::Refuse(*app, "--jobs is for --seeds sweeps");
  if (!sweep && (!o->samples.empty() || !o->report.empty() || !o->summary.empty()))
    return cli::Refuse(*app, "--samples, --report and --summary are for --seeds sweeps");
  // The rows are on standard output; every output is a file of its own,
  // none of them one that is read (a resumed file is both).
  const auto clash = SameFileClash({{"--dump", o->dump},
                                    {"--screenshot", o->screenshot},
                                    {"--record", o->record},
                                    {"--resume", o->experiment.resume},
                                    {"--samples", o->samples},
                                    {"--report", o->report},
                                    {"--summary", o->summary}},
                                   "the rows", ReadFiles(world.file, o->experiment));
  if (clash) return cli::Refuse(*app, *clash);
  if (app->count("--band") > 0 && o->report.empty()) return cli::Refuse(*app, "--band is for --report");
  // A device or a pipe takes the picture as PNG, whatever its name.
  const bool device = !o->report.empty() && IsDevice(o->report);
  if (!o->report.empty() && !device && !report::PictureFormatOf(o->report))
    return cli::Refuse(*app, "--report writes FILE.png or FILE.svg, not " + Quote(o->report));
  if (!sweep && o->experiment.any())
    return cli::Refuse(*app, "--vary, --resume, --shard, --merge and --slurm are for --seeds sweeps");
  if (auto status = CheckExperimentOptions(*app, o->experiment, !o->samples.empty(),
                                           !o->report.empty() || !o->summary.empty()))
    return status;
  return std::nullopt;
}

}  // namespace quorblet
