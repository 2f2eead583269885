// Forwarding from the world's seam to the display routines.
#include "display/display_seam.h"

#include "display/creature.h"
#include "display/layout.h"

namespace quorblet {

bool DisplaySeam::GraphicsInit(const char** place) {
  bars_.Forget();
  return quorblet::GraphicsInit(m_, cache_, place);
}

void DisplaySeam::PaintLayout(int x1, int y1, int x2, int y2) {
  bars_.Forget();
  corners_ = Box{x1, y1, x2, y2};
  quorblet::PaintLayout(m_, x1, y1, x2, y2);
}

void DisplaySeam::Draw(const _animal& a) {
  DrawAnimal(m_.gfx, cache_, a);
  // Whatever a creature draws lies within 13 x 13 pixels from its truncated
  // corner (the sums x + 11 and y + 11 truncate to at most one more).
  const int left = static_cast<int>(a.x), top = static_cast<int>(a.y);
  if (left >= corners_.left && left <= corners_.right && top >= corners_.top &&
      top <= corners_.bottom) {
    in_arena_ = true;
  } else {
    bars_.Touched(left, top, left + 12, top + 12);
  }
}

void DisplaySeam::Chart(double x, double y, double w, double h, double xs, double ys, double xe,
                        double ye, double xv, double yv, int color) {
  bars_.Forget();  // once in 75 ticks: the next histogram is drawn whole
  quorblet::Chart(m_.gfx, x, y, w, h, xs, ys, xe, ye, xv, yv, color);
}

void DisplaySeam::Histogram(double x, double y, double w, double h, double xs, double ys,
                            double xe, double ye, const std::int16_t* Values) {
  if (in_arena_) {
    bars_.Touched(corners_.left, corners_.top, corners_.right + 12, corners_.bottom + 12);
    in_arena_ = false;
  }
  bars_.Draw(m_.gfx, x, y, w, h, xs, ys, xe, ye, Values);
}

}  // namespace quorblet
