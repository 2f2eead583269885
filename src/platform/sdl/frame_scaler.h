// The presented frame drawn into the window's pixels: each screen pixel, a
// palette index, becomes its colour in the window's pixel format, repeated
// nearest-neighbour over the letterboxed rectangle that it covers. Only the
// regions asked for are drawn, so a frame costs what changed.
#pragma once

#include <array>
#include <cstdint>

#include "platform/screen.h"
#include "platform/sdl/viewport.h"

namespace quorblet {

// A rectangle of screen pixels, both corners included.
struct ScreenRegion {
  int left = 0;
  int top = 0;
  int right = kScreenWidth - 1;
  int bottom = kScreenHeight - 1;
  bool operator==(const ScreenRegion&) const = default;
};

// Where each screen column and row lands in the output: screen column s
// covers output columns col[s] to col[s + 1] - 1 (offsets within the
// rectangle), the same columns that window_to_screen maps back to s.
class FrameScaler {
 public:
  explicit FrameScaler(ViewRect rect = ViewRect{0, 0, kScreenWidth, kScreenHeight});

  const ViewRect& rect() const { return rect_; }
  // The output rectangle that a screen region covers.
  ViewRect output_of(const ScreenRegion& region) const;

  // Draws `region` of `frame` into the output pixels `out` (rows `pitch`
  // pixels apart), in the colours of `palette`.
  template <typename Pixel>
  void draw(const Screen& frame, const std::array<Pixel, 16>& palette, const ScreenRegion& region, Pixel* out,
            int pitch) const;

 private:
  ViewRect rect_;
  std::array<int, kScreenWidth + 1> col_{};
  std::array<int, kScreenHeight + 1> row_{};
};

template <typename Pixel>
void FrameScaler::draw(const Screen& frame, const std::array<Pixel, 16>& palette, const ScreenRegion& region,
                       Pixel* out, int pitch) const {
  const Pixel* previous = nullptr;  // the output row last drawn, for repeated rows
  for (int sy = region.top; sy <= region.bottom; ++sy) {
    const std::uint8_t* src = frame.row(sy);
    for (int oy = row_[sy]; oy < row_[sy + 1]; ++oy) {
      Pixel* dst = out + static_cast<std::ptrdiff_t>(rect_.y + oy) * pitch + rect_.x;
      if (previous != nullptr) {
        for (int ox = col_[region.left]; ox < col_[region.right + 1]; ++ox) dst[ox] = previous[ox];
      } else {
        for (int sx = region.left; sx <= region.right; ++sx) {
          const Pixel colour = palette[src[sx] & 15];
          for (int ox = col_[sx]; ox < col_[sx + 1]; ++ox) dst[ox] = colour;
        }
      }
      previous = dst;
    }
    previous = nullptr;
  }
}

}  // namespace quorblet
