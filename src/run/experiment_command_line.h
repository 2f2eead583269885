// The batch runner's command that makes an experiment again, as its
// records, its report and the page's experiment write it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "run/experiment.h"

namespace quorblet {

// The command that runs the plan again, "quorblet-batch --seeds ... ".
std::string ExperimentCommandLine(const ExperimentPlan& plan);

// --points's list written back, "1,3,5" (empty for none).
std::string PointsWord(const std::vector<std::int64_t>& points);

}  // namespace quorblet
