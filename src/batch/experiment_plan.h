// An experiment as the command line gives it: the plan of its runs, and a
// stamp that tells its parts from another experiment's.
#pragma once

#include <string>

#include "batch/options.h"
#include "run/experiment.h"
#include "words/result.h"

namespace quorblet {

// The plan of the options' experiment: the world, the grid of --vary (in
// the order given), the seeds and ticks; refused with one line when a
// parameter or value is.
Result<ExperimentPlan> MakeExperimentPlan(const BatchOptions& o);

// Sixteen hex digits naming what the experiment's rows depend on: the
// world, the grid, the seeds and the ticks (not the threads, nor whether
// the worlds are drawn).
std::string ExperimentStamp(const ExperimentPlan& plan);

}  // namespace quorblet
