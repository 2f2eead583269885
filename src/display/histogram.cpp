// The strength histogram: per bin, the band cleared to grey, a black bar from
// the baseline, light green one pixel inside it. Not clipped to its panel.
#include "display/layout.h"

namespace quorblet {

void Histogram(Graphics& g, double x, double y, double w, double h, double xs, double ys,
               double xe, double ye, const std::int16_t* Values) {
  for (int i = static_cast<int>(xs); i < xe; i++) {
    const double pitch = w / (xe - xs);
    const int x1 = static_cast<int>((i - xs) * pitch + (x + 5));
    const int y1 = static_cast<int>(y + h - 4);
    const int x2 = static_cast<int>((i - xs) * pitch + (x + 5) + pitch - 10);
    const int y2 = static_cast<int>((y + h - 4) - (Values[i] - ys) * h / (ye - ys));
    g.setfillstyle(SOLID_FILL, 7);
    g.bar(x1, y1, x2, static_cast<int>(y + 4));
    g.setfillstyle(SOLID_FILL, 0);
    g.bar(x1, y1, x2, y2);
    g.setfillstyle(SOLID_FILL, 10);
    g.bar(x1 + 1, y1 - 1, x2 - 1, y2 + 1);
  }
}

}  // namespace quorblet
