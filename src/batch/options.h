// The batch runner's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/experiment_options.h"
#include "batch/output_choices.h"
#include "cli/cli.h"
#include "run/world_file.h"
#include "sim/measures.h"
#include "sim/world.h"
#include "words/result.h"

namespace quorblet {

struct BatchOptions {
  std::optional<std::uint64_t> seed;  // none: from the clock
  std::int64_t ticks = 100000;
  std::string dump;               // table CSV at the end, when set
  std::string screenshot;         // screen PNG at the end, when set
  bool draw = true;               // false: no display at all
  std::string record;             // the run as an animated GIF, when set
  std::int64_t record_every = 0;  // ticks between its frames (0: the recorder's default)
  // A seed sweep: these seeds (in seed order), on jobs threads.
  std::optional<std::vector<std::uint64_t>> seeds;
  cli::SeedWords seed_words;  // --seed and --seeds as given, read for the world
  std::int64_t jobs = 0;      // 0: all cores
  std::string samples;        // a sweep's every sample as one CSV, when set
  std::string report;         // a sweep's report picture as PNG or SVG (by its name), when set
  std::string summary;        // a sweep's summary table, a row a point, when set
  std::string pedigree;       // a row a creature of the run (of every run of a sweep), when set
  Measures measures;          // columns added to the samples and rows
  // --sample-every, --summary-at, --paired, --band and --points.
  OutputChoices choices;
  // The world to run: --world's file, then every --set (its seed, when the
  // file names one and --seed does not).
  WorldFile world;
  bool print_world = false;  // print the world as a world file and stop
  // A grid of worlds (the parameters that do not vary in world), its
  // shards, resuming.
  ExperimentOptions experiment;
};

// Parses argv into *o: it worked when the run should go on; else the
// failure to end with (said already after --help or --version, a refusal
// after a bad argument or combination).
Result<> ParseBatchOptions(int argc, const char* const* argv, BatchOptions* o);

}  // namespace quorblet
