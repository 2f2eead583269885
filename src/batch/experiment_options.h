// The batch runner's experiment options: a grid of varied parameters, an
// experiment file, carrying an interrupted experiment on, shards and their
// merge, and submitting to a Slurm cluster.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "run/grid.h"
#include "words/result.h"

namespace quorblet {

struct ExperimentOptions {
  std::vector<std::string> vary;          // "NAME=LIST", in the order given
  std::string experiment;                 // an experiment file, when set
  std::string resume;                     // the rows file to carry on, when set
  std::int64_t shard_k = 0, shard_n = 0;  // --shard K/N (0: none)
  std::string out;                        // the folder of the parts (--shard, --slurm)
  std::string merge;                      // the folder whose parts to merge, when set
  std::int64_t slurm = 0;                 // tasks of a Slurm job array (0: none)
  // The grid of the file's [vary] and every --vary, built and checked.
  Grid grid;

  // Whether the options ask for a grid (which may have no axes).
  bool grid_asked() const { return !vary.empty() || !experiment.empty(); }

  // Whether any option of an experiment's (beyond --seeds) is given.
  bool any() const {
    return !vary.empty() || !experiment.empty() || !resume.empty() || shard_n != 0 || !out.empty() || !merge.empty() ||
           slurm != 0;
  }
};

// The most parts an experiment is split into.
inline constexpr std::int64_t kMostShards = 10000;

void AddExperimentOptions(CLI::App& app, ExperimentOptions& o);

// The combinations that make no sense, refused with one line. samples,
// report: whether those files are asked for.
Result<> CheckExperimentOptions(const ExperimentOptions& o, bool samples, bool report);

}  // namespace quorblet
