// The screen's place in the window and the pointer's way back to screen pixels.
#include "platform/sdl/viewport.h"

#include <gtest/gtest.h>

namespace quorblet {
namespace {

// Room is kept around the picture: scale 2 needs 1296 x 1024 for its 1280 x 960, and one pixel
// less either way falls back to 1. So 2560 x 1440 gives 2, though 1440 is exactly three times 480.
// The scale is never below 1, even for an empty size.
TEST(Viewport, InitialScaleIsTheLargestWholeScaleThatFits) {
  struct Row {
    int w, h, scale;
  };
  for (const Row r :
       {Row{1920, 1080, 2}, Row{1280, 1024, 1}, Row{2560, 1440, 2}, Row{3840, 2160, 4}, Row{1296, 1024, 2},
        Row{1295, 1024, 1}, Row{1296, 1023, 1}, Row{800, 600, 1}, Row{100, 100, 1}, Row{0, 0, 1}}) {
    EXPECT_EQ(initial_scale(r.w, r.h), r.scale) << r.w << " x " << r.h;
  }
}

// The 4:3 shape is fitted to the tighter side and rounded down: height 700 gives width 933, and
// the 67 columns left over put it at x = 33. An odd spare pixel goes to the right, as at 641. A
// window without width gives an empty rectangle.
TEST(Viewport, LetterboxKeepsTheShapeAndCentres) {
  struct Row {
    int w, h;
    ViewRect rect;
  };
  for (const Row r :
       {Row{640, 480, {0, 0, 640, 480}}, Row{1280, 960, {0, 0, 1280, 960}}, Row{1600, 960, {160, 0, 1280, 960}},
        Row{1280, 1200, {0, 120, 1280, 960}}, Row{641, 480, {0, 0, 640, 480}}, Row{320, 480, {0, 120, 320, 240}},
        Row{1000, 700, {33, 0, 933, 700}}, Row{0, 480, {0, 0, 0, 0}}}) {
    EXPECT_EQ(letterbox(r.w, r.h), r.rect) << r.w << " x " << r.h;
  }
}

TEST(Viewport, WindowPositionsMapToScreenPixels) {
  struct Row {
    // The pointer's position is in window units, the letterbox in output pixels; the two sizes
    // differ on a high-density display, where (400, 300) is first output pixel (800, 600).
    int wx, wy, win_w, win_h, out_w, out_h;
    int x, y;
  };
  for (const Row r : {
           Row{0, 0, 1280, 960, 1280, 960, 0, 0},  // scale 2
           Row{1, 1, 1280, 960, 1280, 960, 0, 0}, Row{201, 101, 1280, 960, 1280, 960, 100, 50},
           Row{1279, 959, 1280, 960, 1280, 960, 639, 479},
           Row{5000, -20, 1280, 960, 1280, 960, 639, 0},  // outside: held at the edges
           Row{159, 10, 1600, 960, 1600, 960, 0, 5},      // on the left bar
           Row{162, 10, 1600, 960, 1600, 960, 1, 5},
           Row{1500, 959, 1600, 960, 1600, 960, 639, 479},  // on the right bar
           Row{400, 300, 800, 600, 1600, 1200, 320, 240},   // high-density output
           Row{10, 10, 0, 0, 0, 0, 0, 0},                   // no window size yet
       }) {
    const ScreenPoint p = window_to_screen(r.wx, r.wy, r.win_w, r.win_h, r.out_w, r.out_h);
    EXPECT_EQ(p.x, r.x) << r.wx << "," << r.wy << " in " << r.out_w << " x " << r.out_h;
    EXPECT_EQ(p.y, r.y) << r.wx << "," << r.wy << " in " << r.out_w << " x " << r.out_h;
  }
}

}  // namespace
}  // namespace quorblet
