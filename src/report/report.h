// The report picture of a sweep: one 640 x 480 screen in the program's 16
// colours, drawn with its graphics library and font. Population and mean
// strength against ticks (median and 10 to 90 per cent band of the worlds
// still running), how many worlds still run, the ticks at which worlds
// filled the table or died out, and the counts.
#pragma once

#include <cstdint>
#include <string>

#include "run/ensemble.h"
#include "platform/machine.h"

namespace quorblet {

struct ReportHeading {
  std::string seeds;       // the seeds as the sweep was given them, e.g. "1-200"
  std::int64_t ticks = 0;  // the tick limit of every run
  std::int64_t planned = 0;  // runs the sweep was to make (more than it made when interrupted)
  std::string world;  // the world's parameters that are not the default's (Describe), or empty
  bool ci = false;    // bands of the 95 % interval of the mean, not 10th to 90th percentile
};

// Draws the report on the machine's screen (in graphics mode).
void DrawReport(Machine& m, const Ensemble& e, const ReportHeading& heading);

}  // namespace quorblet
