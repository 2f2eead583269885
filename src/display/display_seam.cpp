// Forwarding from the world's seam to the display routines.
#include "display/display_seam.h"

#include "display/creature.h"
#include "display/layout.h"

namespace quorblet {

bool DisplaySeam::GraphicsInit(const char** place) {
  return quorblet::GraphicsInit(m_, cache_, place);
}

void DisplaySeam::PaintLayout(int x1, int y1, int x2, int y2) {
  quorblet::PaintLayout(m_, x1, y1, x2, y2);
}

void DisplaySeam::Draw(const _animal& a) { DrawAnimal(m_.gfx, cache_, a); }

void DisplaySeam::Chart(double x, double y, double w, double h, double xs, double ys, double xe,
                        double ye, double xv, double yv, int color) {
  quorblet::Chart(m_.gfx, x, y, w, h, xs, ys, xe, ye, xv, yv, color);
}

void DisplaySeam::Histogram(double x, double y, double w, double h, double xs, double ys,
                            double xe, double ye, const std::int16_t* Values) {
  quorblet::Histogram(m_.gfx, x, y, w, h, xs, ys, xe, ye, Values);
}

}  // namespace quorblet
