// The batch runner's flags: every value checked, nothing guessed.
#include "batch/options.h"

#include <filesystem>

#include "batch/experiment_file.h"
#include "batch/provenance.h"

#include "cli/cli.h"
#include "cli/world_options.h"
#include "output/output_file.h"
#include "output/same_file.h"
#include "record/gif_recorder.h"
#include "report/picture_format.h"
#include "run/comparison.h"
#include "run/measure_columns.h"
#include "run/point_summary.h"
#include "words/numbers.h"
#include "words/quote.h"

namespace quorblet {

namespace {

// "--summary-at must be a sample tick (75, 150, ...) or end, not 'TEXT'",
// for samples every every ticks.
std::string SummaryAtTakes(std::int64_t every, const std::string& text) {
  return MustBe("--summary-at",
                "a sample tick (" + std::to_string(every) + ", " + std::to_string(2 * every) + ", ...) or end", text);
}

constexpr std::string_view kPointsTake = "a comma list of point numbers and ranges from 1, at most 12 (as 1,3,5-7)";

// The files an experiment reads: its world and experiment files, and the
// parts in a folder to merge (part-*.csv, samples parts too).
std::vector<AskedOutput> ReadFiles(const std::string& world, const ExperimentOptions& e) {
  std::vector<AskedOutput> files = {{"--world", world}, {"--experiment", e.experiment}};
  if (e.merge.empty()) return files;
  // With the error code, a folder that cannot be opened gives no entries here instead of an
  // exception; the merge itself reports it when it looks for its parts.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(e.merge, ec)) {
    const std::string name = entry.path().filename().string();
    // Broader than the merge's own test for a part, which leaves samples files out:
    // part-2-of-3.samples.csv passes here as well as part-2-of-3.csv, since the merge may read
    // both and an output must replace neither.
    if (name.rfind("part-", 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".csv") == 0) {
      files.push_back({"the part", entry.path().string()});
    }
  }
  return files;
}

// The first measure of a list ("sd,died_out") that only a sweep's rows
// have; "" for none ("all" names none: it takes what a run has).
std::string RowsOnlyMeasure(const std::string& list) {
  std::string_view rest = list;
  while (true) {
    const std::size_t comma = rest.find(',');
    const auto m = FindMeasure(rest.substr(0, comma));
    if (m && !Info(*m).in_samples) return Info(*m).name;
    if (comma == std::string_view::npos) return {};
    rest = rest.substr(comma + 1);
  }
}

// Whether path names something other than a regular file (a device, a pipe).
bool IsDevice(const std::string& path) {
  // status follows symbolic links, so a link to a device counts as the device. A path that does
  // not exist yet gives false, and is then held to the endings of a picture file.
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  return !ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

// The rows are on standard output (the world, with --print-world); every
// output is a file of its own, none of them one that is read (a resumed
// file is both), the records written beside the outputs included.
std::optional<std::string> Clash(const BatchOptions& o, const std::string& world) {
  const ExperimentOptions& e = o.experiment;
  std::vector<AskedOutput> outputs = {{"--dump", o.dump},       {"--screenshot", o.screenshot}, {"--record", o.record},
                                      {"--resume", e.resume},   {"--samples", o.samples},       {"--report", o.report},
                                      {"--summary", o.summary}, {"--pedigree", o.pedigree}};
  std::vector<AskedOutput> inputs = ReadFiles(world, e);
  // Before the world is read, and so its seeds: --seeds as given.
  const bool sweep = o.seed_words.seeds || !e.experiment.empty();
  if (!e.resume.empty()) {
    for (const std::string* file : {&e.resume, &o.samples}) {
      if (!file->empty()) inputs.push_back({"the record", RecordPath(*file)});
    }
  } else if (sweep && e.shard_n == 0 && e.slurm == 0) {
    for (const std::string& file : FilesWithRecords(o.samples, o.summary)) {
      const std::string record = RecordPath(file);
      if (const Result<> own = CheckOwnFile(record); !own) {
        return "the record " + Quote(record) + ": " + own.failure().line;
      }
      outputs.push_back({"the record", record});
    }
  }
  return SameFileClash(outputs, o.print_world ? "the lines of the world" : "the rows", inputs);
}

// What the options' words leave for the checks after parsing.
struct Words {
  std::string summary_at;  // --summary-at's word, for its refusal
  bool no_draw = false;
  std::string rows_only;  // a measure of a sweep's rows named, for a single run's refusal
};

// One run's options: its seed, length, cadence and outputs.
void AddRunOptions(CLI::App* app, BatchOptions* o, Words& w) {
  cli::AddSeed(*app, o->seed_words);
  // The world's clock is 32 bits.
  cli::AddWhole(*app, "--ticks", o->ticks, 0, kMostTicks, "Run at most N ticks (default 100000)");
  cli::AddWhole(*app, "--sample-every", o->choices.sample_every, 1, kMostTicks,
                "Take the outputs' population samples every N ticks (default 75): a single run's rows, a "
                "sweep's --samples, --summary and --report (the window's chart keeps 75)");
  cli::AddOutputFile(*app, "--dump", o->dump, "Write the population table as CSV when the run ends");
  cli::AddOutputFile(*app, "--screenshot", o->screenshot, "Write the screen as PNG when the run ends");
  cli::AddOutputFile(*app, "--record", o->record, "Record the run as an animated GIF");
  cli::AddWhole(*app, "--record-every", o->record_every, 1, 1000000,
                "Keep a frame of the recording every N ticks (default " + std::to_string(kDefaultRecordEvery) + ")");
  app->add_flag("--no-draw", w.no_draw, "Run with no display at all (same results, faster)")->disable_flag_override();
}

// A sweep's seeds, threads and outputs, and how its summary and report read.
void AddSweepOptions(CLI::App* app, BatchOptions* o, Words& w) {
  cli::AddSeedList(*app, o->seed_words);
  cli::AddWhole(*app, "--jobs", o->jobs, 1, 1024, "Threads of a sweep (default: all cores)");
  cli::AddOutputFile(*app, "--samples", o->samples,
                     "With --seeds: every world's population samples as one CSV "
                     "(seed,tick,population,mean_strength), seed by seed");
  cli::AddOutputFile(*app, "--report", o->report,
                     "With --seeds: a picture of the ensemble or of the experiment's points (population and "
                     "mean strength against ticks, end ticks, counts, and a panel per --measure of the samples), PNG "
                     "or, for FILE.svg, SVG");
  cli::AddOutputFile(*app, "--pedigree", o->pedigree,
                     "Write a CSV row a creature that lived (id, mother, father, born, died or empty, sex, strength, "
                     "mom_allele, dad_allele; ids from 1, the seed creatures first, then in order of birth; 0 for "
                     "no parent); with --seeds every run's, after its seed");
  cli::AddOutputFile(*app, "--summary", o->summary,
                     "With --seeds: a CSV row a point at the last sample tick (or --summary-at): its runs, how "
                     "many died out or filled the table, n (the worlds living then), and the mean, standard error "
                     "and 95 % interval (kept within what each can be) of the mean strength, the population and "
                     "every --measure");
  app->add_option_function<std::string>(
         "--summary-at",
         [o, &w](const std::string& text) {
           if (text == "end") {
             o->choices.summary_at = kSummaryAtEnd;
             return;
           }
           // A multiple of the sample cadence, once every option is in.
           const auto tick = ParseWhole(text, 1, kMostTicks);
           w.summary_at = text;
           if (!tick) throw cli::BadValue(SummaryAtTakes(kSampleEvery, text));
           o->choices.summary_at = static_cast<std::int32_t>(*tick);
         },
         "The summary's tick: a sample tick (a multiple of 75 up to --ticks), or end for each run's end state "
         "(its row: the tick it filled the table, died out or ran to; births and deaths the whole run's)")
      ->type_name("TICK|end");
  app->add_flag("--paired", o->choices.paired,
                "With --summary: each point's died-out and filled shares with their Wilson 95 % intervals, and "
                "the mean, standard error and 95 % interval of its per-seed differences from the grid's first "
                "point (seeds living in both at the summary's tick), in columns after the others")
      ->disable_flag_override();
  app->add_option_function<std::string>(
         "--points",
         [o](const std::string& text) {
           const auto points = ParseWholeList(text, 1, kMaxGridPoints, Comparison::kMostShown);
           if (!points) throw cli::BadValue(MustBe("--points", kPointsTake, text));
           o->choices.points = *points;
         },
         "With --report of a grid: the points it draws, numbered from 1 in the grid's order (the rows' order "
         "of the summary), as 1,3,5-7; at most 12")
      ->type_name("LIST");
  app->add_option_function<std::string>(
         "--band",
         [o](const std::string& text) {
           if (text != "ci" && text != "percentiles")
             throw cli::BadValue("--band takes ci or percentiles, not " + Quote(text));
           o->choices.band_ci = text == "ci";
         },
         "The report's bands: percentiles (the 10th to the 90th, about the median; the default) or ci (the "
         "95 % interval of the mean, about the mean)")
      ->type_name("KIND");
}

// --measure: columns added to the samples and rows.
void AddMeasureOption(CLI::App* app, BatchOptions* o, Words& w) {
  app->add_option_function<std::vector<std::string>>(
         "--measure",
         [o, &w](const std::vector<std::string>& texts) {
           for (const std::string& text : texts) {
             if (const Result<> read = ParseMeasures(text, &o->measures); !read)
               throw cli::BadValue("--measure " + read.failure().line);
             if (w.rows_only.empty()) w.rows_only = RowsOnlyMeasure(text);
           }
         },
         MeasureHelp())
      ->type_name("NAME[,NAME...]")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

// --summary-at is a sample tick of the command line's cadence, and (once it
// is read) of an experiment file's.
Result<> CheckSummaryTick(const BatchOptions& o, const Words& w) {
  const OutputChoices& c = o.choices;
  if (!c.summary_at || *c.summary_at == kSummaryAtEnd || *c.summary_at % c.sample_every == 0) return {};
  return Refused(SummaryAtTakes(c.sample_every, w.summary_at.empty() ? std::to_string(*c.summary_at) : w.summary_at));
}

// The world and its seeds: an experiment's file, then --world and --set,
// then --vary, every point of the grid checked as a world; else the world
// of --world and --set.
Result<> ReadWorld(const CLI::App& app, const cli::WorldOptions& world, BatchOptions* o) {
  if (o->experiment.grid_asked()) return BuildExperiment(app, world, o);
  if (Result<> built = cli::BuildWorld(world, &o->world); !built) return built;
  return cli::ReadSeeds(o->world.world, o->seed_words, &o->seed, &o->seeds);
}

// What one run takes and a sweep does not, and the other way round.
Result<> CheckRunOrSweep(const BatchOptions& o, const Words& w, bool sweep) {
  if (!o.draw && !o.screenshot.empty()) return Refused("--screenshot needs the display: drop --no-draw");
  if (!o.draw && !o.record.empty()) return Refused("--record needs the display: drop --no-draw");
  if (sweep && (o.seed || !o.dump.empty() || !o.screenshot.empty()))
    return Refused("--seeds runs many worlds: it takes no --seed, --dump or --screenshot");
  if (sweep && !o.record.empty()) return Refused("--record records one run: it takes no --seeds");
  if (o.record.empty() && o.record_every != 0) return Refused("--record-every is for --record");
  if (!sweep && o.jobs != 0) return Refused("--jobs is for --seeds sweeps");
  if (!sweep && !w.rows_only.empty())
    return Refused("--measure " + w.rows_only + " is a column of a sweep's rows: a single run has only samples");
  if (!sweep && (!o.samples.empty() || !o.report.empty() || !o.summary.empty()))
    return Refused("--samples, --report and --summary are for --seeds sweeps");
  return {};
}

// A sweep's outputs' options, each with the output it is for.
Result<> CheckSweepOutputs(const CLI::App& app, const BatchOptions& o, const Words& w) {
  if (app.count("--band") > 0 && o.report.empty()) return Refused("--band is for --report");
  if (o.choices.summary_at && o.summary.empty()) return Refused("--summary-at is for --summary");
  if (Result<> tick = CheckSummaryTick(o, w); !tick) return tick;
  if (app.count("--points") > 0 && o.report.empty()) return Refused("--points is for --report");
  if (app.count("--points") > 0 && o.experiment.grid.empty())
    return Refused("--points picks points of a grid: it needs --vary or an experiment file's [vary]");
  if (!o.choices.points.empty() && static_cast<std::size_t>(o.choices.points.back()) > o.experiment.grid.Points())
    return Refused("--points " + std::to_string(o.choices.points.back()) + " is past the grid's " +
                   std::to_string(o.experiment.grid.Points()) + " points");
  if (app.count("--paired") > 0 && o.summary.empty()) return Refused("--paired is for --summary");
  if (o.choices.summary_at && *o.choices.summary_at > o.ticks)
    return Refused("--summary-at " + std::to_string(*o.choices.summary_at) + " is past the run's " +
                   std::to_string(o.ticks) + " ticks");
  // A device or a pipe takes the picture as PNG, whatever its name.
  const bool device = !o.report.empty() && IsDevice(o.report);
  if (!o.report.empty() && !device && !report::PictureFormatOf(o.report))
    return Refused("--report writes FILE.png or FILE.svg, not " + Quote(o.report));
  return {};
}

// The experiment's own options, with the sweep they need.
Result<> CheckExperiment(const BatchOptions& o, bool sweep) {
  const ExperimentOptions& e = o.experiment;
  if (!o.pedigree.empty() && (!e.resume.empty() || e.shard_n != 0 || !e.merge.empty() || e.slurm != 0))
    return Refused(
        "--pedigree is written by a whole sweep run here: it takes no --resume, --shard, "
        "--merge or --slurm");
  if (!sweep && e.any()) return Refused("--vary, --resume, --shard, --merge and --slurm are for --seeds sweeps");
  return CheckExperimentOptions(e, !o.samples.empty(), !o.report.empty() || !o.summary.empty());
}

// The options read after parsing: the world, then every combination.
Result<> ReadParsed(const CLI::App& app, const cli::WorldOptions& world, const Words& w, BatchOptions* o) {
  if (Result<> tick = CheckSummaryTick(*o, w); !tick) return tick;
  // Before any file is read: one that is standard output was emptied by
  // the shell already.
  if (const auto clash = Clash(*o, world.file)) return Refused(*clash);
  if (Result<> read = ReadWorld(app, world, o); !read) return read;
  if (!o->seed && !o->seeds) o->seed = o->world.seed;
  if (o->print_world) return {};
  o->draw = !w.no_draw;
  // An experiment file may give the seeds.
  const bool sweep = o->seeds || !o->experiment.experiment.empty();
  if (Result<> run = CheckRunOrSweep(*o, w, sweep); !run) return run;
  if (o->record_every == 0) o->record_every = kDefaultRecordEvery;
  if (Result<> outputs = CheckSweepOutputs(app, *o, w); !outputs) return outputs;
  return CheckExperiment(*o, sweep);
}

}  // namespace

Result<> ParseBatchOptions(int argc, const char* const* argv, BatchOptions* o) {
  auto app = cli::MakeApp("quorblet-batch",
                          "Runs the world flat out without a window: one run, its population samples as CSV "
                          "on standard output (tick,population,mean_strength every 75 ticks) and how it "
                          "ended on standard error; or a sweep over many seeds, one CSV row a seed.");
  Words w;
  AddRunOptions(app.get(), o, w);
  AddSweepOptions(app.get(), o, w);
  AddMeasureOption(app.get(), o, w);
  cli::WorldOptions world;
  cli::AddWorldOptions(*app, world);
  app->add_flag("--print-world", o->print_world,
                "Print the world (every parameter, commented, changes last) as a world file and exit")
      ->disable_flag_override();
  AddExperimentOptions(*app, o->experiment);
  if (Result<> parsed = cli::Parse(*app, argc, argv); !parsed) return parsed;
  return ReadParsed(*app, world, w, o);
}

}  // namespace quorblet
