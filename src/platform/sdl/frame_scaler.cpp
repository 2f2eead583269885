// Column and row maps of the frame scaler.
#include "platform/sdl/frame_scaler.h"

namespace quorblet {

namespace {

// The first output offset whose mapping back (floor(o * size / extent)) is
// s: ceil(s * extent / size).
int first_offset(int s, int extent, int size) {
  return static_cast<int>((static_cast<std::int64_t>(s) * extent + size - 1) / size);
}

}  // namespace

FrameScaler::FrameScaler(ViewRect rect) : rect_(rect) {
  for (int s = 0; s <= kScreenWidth; ++s) col_[s] = first_offset(s, rect_.w, kScreenWidth);
  for (int s = 0; s <= kScreenHeight; ++s) row_[s] = first_offset(s, rect_.h, kScreenHeight);
}

ViewRect FrameScaler::output_of(const ScreenRegion& region) const {
  return ViewRect{rect_.x + col_[region.left], rect_.y + row_[region.top], col_[region.right + 1] - col_[region.left],
                  row_[region.bottom + 1] - row_[region.top]};
}

}  // namespace quorblet
