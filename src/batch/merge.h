// The merge of a folder's shards into the unsharded run's rows (and
// samples, and report): every part present, whole and of this experiment.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "batch/experiment_command.h"

namespace quorblet {

// A part as its first line names it: "# quorblet-batch experiment STAMP,
// part K of N".
struct Stamped {
  std::string stamp;
  std::int64_t k = 0, n = 0;
};

// The stamp of the part whose file f is at its start; nothing when its
// first line is none.
std::optional<Stamped> ReadStamp(std::FILE* f);

// Merges the options' folder of parts; the program's exit status.
int RunMerge(const ExperimentCommand& c);

}  // namespace quorblet
