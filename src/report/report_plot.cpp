// Scales, round steps, plot areas and their axes for the report picture.
#include "report/report_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quorblet::report {

int Scale::At(double v) const {
  const double t = hi > lo ? (v - lo) / (hi - lo) : 0.0;
  // The value is clamped as a fraction, which works whichever way the pixels run. For a y scale of
  // 0 to 100 on rows 199 to 101, 50 gives 150 and 130 gives 101.
  const double p = from + std::clamp(t, 0.0, 1.0) * (to - from);
  return static_cast<int>(std::lround(p));
}

double RoundStep(double span, int most) {
  // Written as a negation so that NaN is turned away too, before the logarithm.
  if (!(span > 0.0)) return 1.0;
  // Starts at the power of ten at or below the ideal part, so the first step that fits is the
  // smallest. For span 730 and most 5 the ideal is 146: 100 gives 7.3 parts, too many, and 200
  // gives 3.65, so 200 is returned.
  double step = std::pow(10.0, std::floor(std::log10(span / most)));
  for (;;) {
    for (const double m : {1.0, 2.0, 5.0}) {
      if (span / (step * m) <= most + 1e-9) return step * m;
    }
    step *= 10.0;
  }
}

double RoundUp(double v, int most) {
  if (!(v > 0.0)) return 1.0;
  const double step = RoundStep(v, most);
  // For 730 and 5 this is ceil(3.65) * 200 = 800. The small subtraction keeps a multiple that
  // division left a hair too high from going up a whole step.
  return std::ceil(v / step - 1e-9) * step;
}

Plot MakePlot(int left, int top, int right, int bottom, double x_hi, double y_hi) {
  Plot p{left, top, right, bottom, {}, {}};
  // Both scales stop one pixel inside the outline, and y runs from the bottom up.
  p.x = {0.0, x_hi, left + 1, right - 1};
  p.y = {0.0, y_hi, bottom - 1, top + 1};
  return p;
}

void DrawArea(Canvas& c, const Plot& p) {
  c.Box(p.left, p.top, p.right, p.bottom, 15);
  c.Line({{p.left, p.top}, {p.right, p.top}, {p.right, p.bottom}, {p.left, p.bottom}, {p.left, p.top}}, 0);
}

namespace {

void Grid(Canvas& c, int x1, int y1, int x2, int y2) { c.Line({{x1, y1}, {x2, y2}}, 7, true); }

}  // namespace

void DrawXAxis(Canvas& c, const Plot& p, double step, double unit) {
  // The tolerance keeps the last tick when the division falls just short of a whole number.
  const int count = static_cast<int>(std::floor(p.x.hi / step + 1e-9));
  for (int i = 0; i <= count; ++i) {
    const double v = i * step;
    const int x = p.x.At(v);
    // Grid lines that would lie along the outline are left out, while the tick mark and label are
    // still drawn.
    if (i > 0 && x < p.right - 1) Grid(c, x, p.top + 1, x, p.bottom - 1);
    c.Line({{x, p.bottom}, {x, p.bottom + 2}}, 0);
    // The first label starts at the axis, the others are centred on their tick.
    Text(c, i == 0 ? p.left : x, p.bottom + 4, AxisNumber(v / unit, step / unit), 0, i == 0 ? LEFT_TEXT : CENTER_TEXT);
  }
}

void DrawYAxis(Canvas& c, const Plot& p, double step) {
  const int count = static_cast<int>(std::floor(p.y.hi / step + 1e-9));
  for (int i = 0; i <= count; ++i) {
    const double v = i * step;
    const int y = p.y.At(v);
    if (i > 0 && y > p.top + 1) Grid(c, p.left + 1, y, p.right - 1, y);
    c.Line({{p.left - 2, y}, {p.left, y}}, 0);
    Text(c, p.left - 4, y, AxisNumber(v, step), 0, RIGHT_TEXT, CENTER_TEXT);
  }
}

void Text(Canvas& c, int x, int y, const std::string& text, int color, int horiz, int vert) {
  c.Text(x, y, text, color, horiz, vert);
}

std::string AxisNumber(double v, double step) {
  // A step of 0.05 gives ceil(1.30) = 2 decimals and 0.1 gives 1. The tolerance keeps exact powers
  // of ten from gaining a digit.
  const int decimals = step >= 1.0 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

}  // namespace quorblet::report
