// The simulation's screen: the fixed layout painted once at start-up, and the
// two statistics routines that fill its panels while the world runs.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace quorblet {

// The chart panel's plotting area: ticks 0 to 22875 across (one column every
// 75), mean strengths 0 to 10 up, populations 0 to the table's capacity.
struct ChartPanel {
  double x = 10, y = 410, w = 305, h = 64;
  double ticks = 22875;
  double strengths = 10;
  int population_color = 10;  // light green
  int strength_color = 13;    // light magenta
};
inline constexpr ChartPanel kChartPanel{};

// The histogram panel's plotting area: bins 0 to 19 across, 40 creatures up
// for a table of 700 places, in proportion for other tables.
struct HistogramPanel {
  double x = 325, y = 410, w = 305, h = 64;
  double bins = 19;
  double count = 40;
  int capacity = 700;
};
inline constexpr HistogramPanel kHistogramPanel{};

// Grey background, the white arena for positions (x1, y1) to (x2, y2) with
// its ridge frame, and the framed chart and histogram panels.
void PaintLayout(Machine& m, int x1, int y1, int x2, int y2);

// One point of a time series, with a dark grey shadow pixel below it.
void Chart(Graphics& g, double x, double y, double w, double h, double xs, double ys, double xe, double ye, double xv,
           double yv, int color);

// Redraws the bars of bins xs up to (not including) xe.
void Histogram(Graphics& g, double x, double y, double w, double h, double xs, double ys, double xe, double ye,
               const std::int16_t* Values);

// Histogram's drawing of the one bin i, whose count is value.
void HistogramBar(Graphics& g, double x, double y, double w, double h, double xs, double ys, double xe, double ye,
                  int i, int value);

// A rectangle of the screen, corners included.
struct BarBox {
  int left, top, right, bottom;
};
// A rectangle holding every pixel that HistogramBar draws for bin i.
BarBox HistogramBarBox(double x, double y, double w, double h, double xs, double ys, double xe, double ye, int i,
                       int value);

}  // namespace quorblet
