// A chart point: the trail of points is the series; nothing is erased.
#include "display/layout.h"

namespace quorblet {

void Chart(Graphics& g, double x, double y, double w, double h, double xs, double ys, double xe, double ye, double xv,
           double yv, int color) {
  const int xt = static_cast<int>((xv - xs) * w / (xe - xs) + x);
  const int yt = static_cast<int>((1 - (yv - ys) / (ye - ys)) * h + y);
  g.putpixel(xt, yt, color);
  g.putpixel(xt, yt + 1, 8);
}

}  // namespace quorblet
