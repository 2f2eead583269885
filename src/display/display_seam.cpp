// Forwarding from the world's seam to the display routines.
#include "display/display_seam.h"

#include "display/layout.h"

namespace quorblet {

// Opening graphics and capturing the icons both draw on the screen, so no bar may be taken as
// still standing afterwards.
bool DisplaySeam::GraphicsInit(const char** place) {
  bars_.Forget();
  return quorblet::GraphicsInit(m_, cache_, place);
}

// Keeps the corners for Draw, which uses them to tell arena drawings from the rest.
void DisplaySeam::PaintLayout(int x1, int y1, int x2, int y2) {
  bars_.Forget();
  corners_ = Box{x1, y1, x2, y2};
  quorblet::PaintLayout(m_, x1, y1, x2, y2);
}

void DisplaySeam::Sampled(std::int32_t tick, std::int32_t population, double mean_strength, int capacity) {
  bars_.Forget();  // once in 75 ticks: the next histogram is drawn whole
  const ChartPanel& c = kChartPanel;
  quorblet::Chart(m_.gfx, c.x, c.y, c.w, c.h, 0, 0, c.ticks, capacity, tick, population, c.population_color);
  quorblet::Chart(m_.gfx, c.x, c.y, c.w, c.h, 0, 0, c.ticks, c.strengths, tick, mean_strength, c.strength_color);
}

void DisplaySeam::Counted(const std::int16_t* Strength, int capacity) {
  // Draw only sets a flag for creatures in the arena, so their pixels, up to 12 past the corner
  // limits, must be reported before any bar is skipped.
  if (in_arena_) {
    bars_.Touched(corners_.left, corners_.top, corners_.right + 12, corners_.bottom + 12);
    in_arena_ = false;
  }
  const HistogramPanel& h = kHistogramPanel;
  // A table of 1400 places gives 40 * 1400 / 700 = 80.
  const double count = capacity == h.capacity ? h.count : h.count * capacity / h.capacity;
  bars_.Draw(m_.gfx, h.x, h.y, h.w, h.h, 0, 0, h.bins, count, Strength);
}

}  // namespace quorblet
