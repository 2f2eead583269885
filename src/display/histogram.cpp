// The strength histogram: per bin, the band cleared to grey, a black bar from
// the baseline, light green one pixel inside it. Not clipped to its panel.
#include "display/layout.h"

#include <algorithm>

namespace quorblet {

namespace {

// The corners of bin i's bar, and the row its cleared band reaches up to.
struct Corners {
  int x1, y1, x2, y2, band;
};

Corners CornersOf(double x, double y, double w, double h, double xs, double ys, double xe, double ye, int i,
                  int value) {
  const double pitch = w / (xe - xs);
  Corners c;
  c.x1 = static_cast<int>((i - xs) * pitch + (x + 5));
  c.y1 = static_cast<int>(y + h - 4);
  c.x2 = static_cast<int>((i - xs) * pitch + (x + 5) + pitch - 10);
  c.y2 = static_cast<int>((y + h - 4) - (value - ys) * h / (ye - ys));
  c.band = static_cast<int>(y + 4);
  return c;
}

}  // namespace

void HistogramBar(Graphics& g, double x, double y, double w, double h, double xs, double ys, double xe, double ye,
                  int i, int value) {
  const Corners c = CornersOf(x, y, w, h, xs, ys, xe, ye, i, value);
  g.setfillstyle(SOLID_FILL, 7);
  g.bar(c.x1, c.y1, c.x2, c.band);
  g.setfillstyle(SOLID_FILL, 0);
  g.bar(c.x1, c.y1, c.x2, c.y2);
  g.setfillstyle(SOLID_FILL, 10);
  g.bar(c.x1 + 1, c.y1 - 1, c.x2 - 1, c.y2 + 1);
}

BarBox HistogramBarBox(double x, double y, double w, double h, double xs, double ys, double xe, double ye, int i,
                       int value) {
  const Corners c = CornersOf(x, y, w, h, xs, ys, xe, ye, i, value);
  // Every pixel of the three rectangles, whichever way round their corners.
  return {std::min(c.x1, c.x2) - 1, std::min({c.y1 - 1, c.y2, c.band}), std::max(c.x1, c.x2) + 1,
          std::max({c.y1, c.y2 + 1, c.band})};
}

void Histogram(Graphics& g, double x, double y, double w, double h, double xs, double ys, double xe, double ye,
               const std::int16_t* Values) {
  for (int i = static_cast<int>(xs); i < xe; i++) HistogramBar(g, x, y, w, h, xs, ys, xe, ye, i, Values[i]);
}

}  // namespace quorblet
