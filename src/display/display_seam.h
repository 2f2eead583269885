// The world's seam filled with the real display of a machine.
// The histogram skips bars that would be drawn again as they stand, which
// relies on this seam seeing every drawing on the screen while the world
// runs: anything else that draws there calls ScreenChanged.
#pragma once

#include <climits>

#include "display/creature.h"
#include "display/histogram_cache.h"
#include "display/sprites.h"
#include "sim/seam.h"

namespace quorblet {

class DisplaySeam final : public Seam {
 public:
  explicit DisplaySeam(Machine& m) : m_(m) {}

  // Enters graphics mode and builds the sprite cache, before the world
  // starts. Returns false and names the place in *place when memory for a
  // sprite runs out.
  bool GraphicsInit(const char** place);
  void PaintLayout(int x1, int y1, int x2, int y2) override;
  // Always inline, so that a tick on this seam's type (or one around it)
  // works it into each turn: clang for WebAssembly would keep it a call.
  [[gnu::always_inline]] void Draw(const _animal& a) override {
    // Whatever a creature draws lies within 13 x 13 pixels from its truncated
    // corner (the sums x + 11 and y + 11 truncate to at most one more): the
    // same truncation as the drawing's, of the position read before it.
    const auto [left, top] = wide::Truncate(wide::Load(&a.x));
    DrawAnimal(m_.gfx, cache_, a);
    if (left >= corners_.left && left <= corners_.right && top >= corners_.top && top <= corners_.bottom) {
      in_arena_ = true;
    } else {
      bars_.Touched(left, top, left + 12, top + 12);
    }
  }
  // Both points of the sample on the chart, the population's axis spanning
  // the table's capacity.
  void Sampled(std::int32_t tick, std::int32_t population, double mean_strength, int capacity) override;
  // The bars, their height scaled to the table's capacity as the chart is
  // (a count of 40 reaches the panel's top in a table of 700 places).
  void Counted(const std::int16_t* Strength, int capacity) override;

  // Something other than this seam drew on the screen.
  void ScreenChanged() { bars_.Forget(); }

  SpriteCache& sprites() { return cache_; }
  Machine& machine() { return m_; }

 private:
  Machine& m_;
  SpriteCache cache_;
  HistogramCache bars_;
  // The arena's range of creature corners, from the layout. A creature with
  // its corner in it draws within the arena (and the 13 pixels past its
  // range); the histogram is told of those drawings as one, the arena, at
  // its next drawing: a few bars tall enough to reach the arena are then
  // drawn again, instead of a test at every creature.
  struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  };
  Box corners_;
  bool in_arena_ = false;
};

}  // namespace quorblet
