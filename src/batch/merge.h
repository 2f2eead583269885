// The merge of a folder's shards into the unsharded run's rows (and
// samples, and report): every part present, whole and of this experiment.
#pragma once

#include "batch/experiment_command.h"

namespace quorblet {

// Merges the options' folder of parts; the program's exit status.
int RunMerge(const ExperimentCommand& c);

}  // namespace quorblet
