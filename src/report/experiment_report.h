// The report picture of an experiment: its points compared on one 640 x 480
// screen in the program's 16 colours. Each shown point (all of a grid of up
// to 12, else 12 spread over it, as the picture says) has a colour of its
// own: its median population and mean strength against ticks, its died-out
// share and the spread of its end ticks, with a legend of its values.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine.h"
#include "run/comparison.h"
#include "run/grid.h"

namespace quorblet {

struct ExperimentHeading {
  std::string seeds;           // as given, e.g. "1-200"
  std::int64_t ticks = 0;      // the tick limit of every run
  std::int64_t planned = 0;    // runs the experiment was to make
  std::int64_t seeds_count = 0;  // runs a point
  const Grid* grid = nullptr;  // the points' values
  std::string world;           // the parameters that do not vary, as Describe words them
};

// Draws the report on the machine's screen (in graphics mode).
void DrawExperimentReport(Machine& m, const Comparison& c, const ExperimentHeading& heading);

}  // namespace quorblet
