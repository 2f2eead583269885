// One shard of an experiment: the K-th of N parts of its runs, into the
// folder of the parts, with its stamp.
#pragma once

#include "batch/experiment_command.h"

namespace quorblet {

// Runs the options' shard; the program's exit status.
int RunShard(const ExperimentCommand& c);

}  // namespace quorblet
