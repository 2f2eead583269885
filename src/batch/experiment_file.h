// Experiment files: a world file's settings plus what makes an experiment
// of it, read with toml++:
//
//   seeds = "1-1000"            # as --seeds takes them
//   ticks = 20000
//   death_max = 0.002           # parameters that do not vary
//   [vary]                      # each point of the grid: one value of each
//   mating_exponent = [0, 2, 8]
//   mutation = "0:0.002:0.0005" # a range, as --vary takes it
//
// and the experiment of the command line built over it: the file first,
// then --world and --set, then --vary; the command line overrides the file
// (a --set of a parameter the file varies fixes it; a --vary of one the
// file sets or varies varies it so), and every point is checked as a world.
#pragma once

#include <optional>

#include "batch/options.h"
#include "cli/world_options.h"

namespace quorblet {

// What an experiment file holds: a world file's settings and the
// experiment's own keys, each when given.
struct FileExperiment {
  WorldFile world;
  std::optional<std::vector<std::uint64_t>> seeds;
  std::optional<std::int64_t> ticks;
  Grid grid;
  Measures measures;
  GivenChoices choices;  // sample_every, and a record's [output] band, summary_at, paired and points
};

// Reads an experiment file's text (path as messages name it) over *e.
// Refused with one line, as a world file's are worded.
Result<> ReadExperimentText(const std::string& text, const std::string& path, FileExperiment* e);

// Builds o->world, o->experiment.grid and, where the command line (app)
// leaves them, o->seeds, o->ticks and the outputs' choices; else the
// refusal, one line.
Result<> BuildExperiment(const CLI::App& app, const cli::WorldOptions& world, BatchOptions* o);

}  // namespace quorblet
