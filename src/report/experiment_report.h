// The report picture of an experiment: its points compared on a picture of
// the screen's width, 684 rows tall, in the program's 16 colours. Each shown
// point (all of a grid of up to 12, else 12 spread over it, or those the
// heading names, as the picture says) has a colour and a marker of its own (so that lines lying on each other still
// show each one): its median population and mean strength against ticks with the 10th and 90th percentile dotted beside
// (or the mean and its 95 % interval), the line thin where fewer than 5 of its worlds still run; its died-out share,
// each end's own figures (the spread of the ticks its runs filled the table,
// apart the ticks its died-out runs were first found empty, and how many ran
// all their ticks); the legend with its values written whole and its runs,
// in the order the strength lines end, the row of the legend and the end
// ticks as tall as the legend needs; the Kaplan-Meier curves of its times to
// fill and to die out (run/survival.h). Points that count measures add a chart
// for each, as the strength's, two a row: the picture grows by a row of
// charts for every two.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine.h"
#include "report/canvas.h"
#include "run/comparison.h"
#include "run/grid.h"

namespace quorblet {

struct ExperimentHeading {
  std::string seeds;             // as given, e.g. "1-200"
  std::int64_t ticks = 0;        // the tick limit of every run
  std::int64_t planned = 0;      // runs the experiment was to make
  std::int64_t seeds_count = 0;  // runs a point
  const Grid* grid = nullptr;    // the points' values
  std::string world;             // the parameters that do not vary, as Describe words them
  bool ci = false;               // bands of the 95 % interval of the mean, not 10th to 90th percentile
};

// The rows of the picture (684 without measures and with a legend that fits
// its panel).
int ExperimentReportHeight(const Comparison& c, const Grid& grid);
// Draws the report on a canvas of the screen's width and that height.
void DrawExperimentReport(report::Canvas& canvas, const Comparison& c, const ExperimentHeading& heading);
// Draws it on the machine's screen (in graphics mode), as far as it goes.
void DrawExperimentReport(Machine& m, const Comparison& c, const ExperimentHeading& heading);

}  // namespace quorblet
