// The report picture's plotting pieces, drawn on a canvas in its 8 x 8
// font: linear scales, round steps for the axes, a framed plot
// area with its labelled axes, and text placed by justification.
#pragma once

#include <string>

#include "report/canvas.h"

namespace quorblet::report {

// Values lo..hi onto the pixels from..to (to below from for a rising y).
struct Scale {
  double lo = 0.0, hi = 1.0;
  int from = 0, to = 1;
  // The pixel of v, kept within from..to.
  int At(double v) const;
};

// The smallest step of 1, 2 or 5 times a power of ten that cuts span into
// at most most parts.
double RoundStep(double span, int most);
// The smallest multiple of RoundStep(v, most) that is at least v (and above 0).
double RoundUp(double v, int most);

// A plot: its white area within a black outline, and its two scales.
struct Plot {
  int left = 0, top = 0, right = 0, bottom = 0;  // the area, corners included
  Scale x, y;
};

Plot MakePlot(int left, int top, int right, int bottom, double x_hi, double y_hi);

// The area, white, outlined in black.
void DrawArea(Canvas& c, const Plot& p);
// Labels below the area every step (values divided by unit, e.g. 1000 for
// thousands of ticks), with dotted grid lines in the area.
void DrawXAxis(Canvas& c, const Plot& p, double step, double unit);
// Labels left of the area every step, with dotted grid lines.
void DrawYAxis(Canvas& c, const Plot& p, double step);

// Text at (x, y) in colour, justified as settextjustify takes it.
void Text(Canvas& c, int x, int y, const std::string& text, int color, int horiz = LEFT_TEXT, int vert = TOP_TEXT);

// A number as an axis shows it: whole, or with the decimals its step needs.
std::string AxisNumber(double v, double step);

}  // namespace quorblet::report
