// Where the 640 x 480 screen sits in the window: the whole scale the window
// opens at, the letterboxed rectangle it fills when resized, and the mapping
// of window positions back to screen pixels. Pure arithmetic.
#pragma once

namespace quorblet {

struct ViewRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const ViewRect&) const = default;
};

// Room kept free around the window for the desktop's decorations.
inline constexpr int kDecorationWidth = 16;
inline constexpr int kDecorationHeight = 64;

// The largest whole scale at which the screen and its decorations fit in the
// desktop's usable area; at least 1.
int initial_scale(int usable_w, int usable_h);

// The largest rectangle of the screen's shape inside an output of out_w x
// out_h pixels, centred (bars left and right, or above and below). The scale
// need not be whole: pixels are repeated nearest-neighbour.
ViewRect letterbox(int out_w, int out_h);

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

// A position in window coordinates (win_w x win_h) to the screen pixel under
// it, the output being out_w x out_h pixels (they differ on high-density
// displays). Positions on the bars or outside the window are held to the
// nearest screen edge: 0..639, 0..479.
ScreenPoint window_to_screen(int wx, int wy, int win_w, int win_h, int out_w, int out_h);

}  // namespace quorblet
