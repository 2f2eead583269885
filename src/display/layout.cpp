// The fixed screen layout.
#include "display/layout.h"

#include "toolkit/bevel.h"

namespace quorblet {

void PaintLayout(Machine& m, int x1, int y1, int x2, int y2) {
  Graphics& g = m.gfx;
  g.setfillstyle(SOLID_FILL, 7);
  g.bar(0, 0, 639, 479);
  // The arena holds every creature's 12 x 12 square within the limits.
  g.setfillstyle(SOLID_FILL, 15);
  g.bar(x1, y1, x2 + 11, y2 + 11);
  Ridge(m, x1 - 2, y1 - 2, (x2 + 13) - (x1 - 2), (y2 + 13) - (y1 - 2), 0, 15);
  Ridge(m, 10, 410, 305, 64, 1, 15);   // chart panel
  Ridge(m, 325, 410, 305, 64, 1, 15);  // histogram panel
}

}  // namespace quorblet
