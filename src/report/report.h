// The report picture of a sweep: one 640 x 480 screen in the program's 16
// colours in the 8 x 8 font, on the screen or any canvas. Population and mean
// strength against ticks (median and 10 to 90 per cent band of the worlds
// still running), how many worlds still run, the ticks at which worlds
// filled the table or died out, and the counts. An ensemble that counts
// measures adds a panel for each, as the population's, two a row: the
// picture grows by a row of panels for every two.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine.h"
#include "report/canvas.h"
#include "run/ensemble.h"

namespace quorblet {

struct ReportHeading {
  std::string seeds;         // the seeds as the sweep was given them, e.g. "1-200"
  std::int64_t ticks = 0;    // the tick limit of every run
  std::int64_t planned = 0;  // runs the sweep was to make (more than it made when interrupted)
  std::string world;         // the world's parameters that are not the default's (Describe), or empty
  bool ci = false;           // bands of the 95 % interval of the mean, not 10th to 90th percentile
};

// The rows of the picture (kScreenHeight without measures).
int ReportHeight(const Ensemble& e);
// Draws the report on a canvas of the screen's width and ReportHeight.
void DrawReport(report::Canvas& c, const Ensemble& e, const ReportHeading& heading);
// Draws it on the machine's screen (in graphics mode), as far as it goes.
void DrawReport(Machine& m, const Ensemble& e, const ReportHeading& heading);

}  // namespace quorblet
