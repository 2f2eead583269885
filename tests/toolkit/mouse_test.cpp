// Mouse set-up and the hide/show nesting, as the driver records them.
#include "toolkit/mouse.h"
#include "toolkit/button.h"
#include "toolkit_fixture.h"

namespace quorblet {
namespace {

class Mouse : public testing::ToolkitTest {};

TEST_F(Mouse, SetUpInstallsTheArrowRangesAndShowsTheCursor) {
  struct Case {
    void (*set_up)(Machine&);
    // The two set-ups are told apart here only by the lowest row the pointer may reach.
    int bottom;
  } cases[] = {{mouse, 350}, {mouseHI, 480}};
  for (const Case& c : cases) {
    // A new backend and machine for each case keep the ranges and shape of one set-up from
    // satisfying the checks of the next.
    HeadlessBackend b;
    Machine mm(b);
    c.set_up(mm);
    EXPECT_TRUE(mm.mouse.shape_defined());
    EXPECT_EQ(mm.mouse.shape(), mask);
    EXPECT_EQ(mm.mouse.hot_x(), 1);
    EXPECT_EQ(mm.mouse.hot_y(), 1);
    EXPECT_EQ(mm.mouse.min_x(), 0);
    EXPECT_EQ(mm.mouse.max_x(), 640);
    EXPECT_EQ(mm.mouse.min_y(), 0);
    EXPECT_EQ(mm.mouse.max_y(), c.bottom);
    EXPECT_EQ(mm.mouse.hide_counter(), 0) << "visible after set-up";
    // The raw position lies outside both ranges, so the reading must be clamped to 640 and to the
    // bottom row of the case.
    b.push_pointer({{700, 900, 0}});
    EXPECT_EQ(mm.mouse.position().x, 640);
    EXPECT_EQ(mm.mouse.position().y, c.bottom);
  }
}

TEST_F(Mouse, TheArrowPictureComesFromTheTwoMasks) {
  const char* picture[16] = {
      "##..............", "#o#.............", "#oo#............", "#ooo#...........",
      "#oooo#..........", "#ooooo#.........", "#oooooo#........", "#ooooooo#.......",
      "#oooooooo#......", "#oooooo###......", "#ooooo#.........", "#o###o##........",
      "###.##o#........", ".....#o##.......", ".....##o#.......", "......###.......",
  };
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < 16; ++col) {
      // The highest bit is the leftmost pixel, so column 0 is bit 15.
      const int bit = 15 - col;
      // Words 0 to 15 are ANDed with the screen and words 16 to 31 are XORed onto it. So 1 and 0
      // keep the pixel, 0 and 0 give black, 0 and 1 white, and 1 and 1 invert it. The arrow has no
      // inverted pixel, hence no ^ in the picture.
      const bool screen = (mask[row] >> bit) & 1;
      const bool cursor = (mask[16 + row] >> bit) & 1;
      const char got = screen ? (cursor ? '^' : '.') : (cursor ? 'o' : '#');
      EXPECT_EQ(got, picture[row][col]) << row << "," << col;
    }
  }
}

TEST_F(Mouse, WithoutADriverTheSetUpShowsNothing) {
  for (void (*set_up)(Machine&) : {mouse, mouseHI}) {
    HeadlessBackend b;
    b.set_mouse_present(false);
    Machine mm(b);
    // The counter already starts below 0, so an unchanged value means the cursor stays hidden.
    const int before = mm.mouse.hide_counter();
    set_up(mm);
    EXPECT_EQ(mm.mouse.hide_counter(), before);
    EXPECT_LT(mm.mouse.hide_counter(), 0);
  }
}

TEST_F(Mouse, HideAndShowNest) {
  mouseHI(m);
  mouse_off(m);
  mouse_off(m);
  mouse_on(m);
  EXPECT_EQ(hidden(), -1) << "one extra hide keeps it hidden";
  mouse_on(m);
  EXPECT_EQ(hidden(), 0);
  mouse_on(m);
  EXPECT_EQ(hidden(), 0) << "show on a visible cursor stays at 0";
  mouse_off(m);
  EXPECT_EQ(hidden(), -1) << "so one hide hides it again";
  mouse_on(m);
}

TEST_F(Mouse, WithoutSetUpHideAndShowOnlyMoveTheCounter) {
  const int before = hidden();
  mouse_off(m);
  EXPECT_EQ(hidden(), before - 1);
  mouse_on(m);
  EXPECT_EQ(hidden(), before);
}

TEST_F(Mouse, AButtonHidesAroundItsInnerDepth) {
  mouseHI(m);
  _dialogitem ok = ItemDef{.type = kPushButton, .x = 10, .y = 10, .w = 60, .h = 20, .text = "OK"};
  // Starting hidden exposes an extra show inside Button, which would raise the counter to 0. On a
  // visible cursor the limit at 0 would mask it.
  mouse_off(m);
  Button(m, &ok, 0, 0);
  EXPECT_EQ(hidden(), -1);
  mouse_on(m);
  Button(m, &ok, 0, 0);
  EXPECT_EQ(hidden(), 0);
}

}  // namespace
}  // namespace quorblet
