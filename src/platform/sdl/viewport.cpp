// The screen's place in the window and the pointer mapping.
#include "platform/sdl/viewport.h"

#include <algorithm>
#include <cstdint>

#include "platform/screen.h"

namespace quorblet {

int initial_scale(int usable_w, int usable_h) {
  const int by_width = (usable_w - kDecorationWidth) / kScreenWidth;
  const int by_height = (usable_h - kDecorationHeight) / kScreenHeight;
  return std::max(1, std::min(by_width, by_height));
}

ViewRect letterbox(int out_w, int out_h) {
  if (out_w <= 0 || out_h <= 0) return ViewRect{0, 0, 0, 0};
  ViewRect r;
  // Compare out_w / 640 with out_h / 480 without rounding.
  if (static_cast<std::int64_t>(out_w) * kScreenHeight <= static_cast<std::int64_t>(out_h) * kScreenWidth) {
    r.w = out_w;
    r.h = static_cast<int>(static_cast<std::int64_t>(out_w) * kScreenHeight / kScreenWidth);
  } else {
    r.h = out_h;
    r.w = static_cast<int>(static_cast<std::int64_t>(out_h) * kScreenWidth / kScreenHeight);
  }
  r.w = std::max(r.w, 1);
  r.h = std::max(r.h, 1);
  r.x = (out_w - r.w) / 2;
  r.y = (out_h - r.h) / 2;
  return r;
}

namespace {

// One axis: window coordinate to output pixel to screen pixel, floored.
int map_axis(int w, int win, int out, int start, int extent, int size) {
  if (win <= 0 || extent <= 0) return 0;
  const std::int64_t px = static_cast<std::int64_t>(w) * out / win;  // output pixel
  const std::int64_t rel = px - start;
  if (rel < 0) return 0;  // the bar before the screen, or off the window
  const std::int64_t s = rel * size / extent;
  return static_cast<int>(std::clamp<std::int64_t>(s, 0, size - 1));
}

}  // namespace

ScreenPoint window_to_screen(int wx, int wy, int win_w, int win_h, int out_w, int out_h) {
  const ViewRect r = letterbox(out_w, out_h);
  return ScreenPoint{map_axis(wx, win_w, out_w, r.x, r.w, kScreenWidth),
                     map_axis(wy, win_h, out_h, r.y, r.h, kScreenHeight)};
}

}  // namespace quorblet
