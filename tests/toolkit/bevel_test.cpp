// Raised and sunken boxes, ridges, wells and the hit test.
#include <tuple>

#include "toolkit/bevel.h"
#include "toolkit/mouse.h"
#include "toolkit_fixture.h"

namespace quorblet {
namespace {

using Rows = std::vector<std::string>;

// Paints boxes, ridges and wells on a headless screen and compares the pixels with pictures
// written as hex colour digits: F white, 8 dark grey, 7 light grey. Where pixels are compared, the
// screen is first filled with a colour the painter does not use, so counting that colour shows
// whether anything outside the shape changed. Other tests pin the pen, colour and fill style a
// painter leaves behind and the balance of the cursor's hide counter. The hit test needs no screen
// and runs on plain numbers.
class Bevel : public testing::ToolkitTest {};

// Width and height are distances to the last pixel, so 7 by 5 covers 8 x 6 = 48 pixels. Only type
// 0 is sunken; 1, 2 and -1 all come out raised.
TEST_F(Bevel, DepthRaisedAndSunkenMatchTheirPictures) {
  const Rows raised = {"FFFFFFF8", "FFFFFF88", "FF777788", "FF777788", "FF888888", "F8888888"};
  const Rows sunken = {"8888888F", "888888FF", "887777FF", "887777FF", "88FFFFFF", "8FFFFFFF"};
  for (int type : {1, 2, -1}) {
    Fill(1);
    Depth(m, 10, 20, 7, 5, type, 2, 7);
    EXPECT_EQ(Picture(10, 20, 8, 6), raised) << "type " << type;
    EXPECT_EQ(Count(0, 0, 639, 479, 1), 640 * 480 - 48) << "nothing outside the box";
  }
  Fill(1);
  Depth(m, 10, 20, 7, 5, 0, 2, 7);
  EXPECT_EQ(Picture(10, 20, 8, 6), sunken);
}

TEST_F(Bevel, DepthFramesACheckBox) {
  Fill(7);
  Depth(m, 30, 40, 10, 10, 0, 1, 15);
  EXPECT_EQ(Picture(30, 40, 11, 1), Rows{"8888888888F"});
  for (int r = 1; r <= 9; ++r) EXPECT_EQ(Picture(30, 40 + r, 11, 1), Rows{"8FFFFFFFFFF"}) << r;
  EXPECT_EQ(Picture(30, 50, 11, 1), Rows{"8FFFFFFFFFF"});
  EXPECT_EQ(Count(31, 41, 39, 49, 15), 81);
  // The far edges belong to the box: 30 + 10 = 40 and 40 + 10 = 50, so x = 41 and y = 51 are the
  // first pixels outside.
  EXPECT_EQ(px(41, 45), 7);
  EXPECT_EQ(px(35, 51), 7);
}

// With a bevel of 0 no ring is drawn, so pen colour and position survive, but the fill colour
// still changes to the box's.
TEST_F(Bevel, DepthWithoutBevelOnlyFillsAndKeepsColourAndPosition) {
  Fill(1);
  m.gfx.setcolor(5);
  m.gfx.moveto(3, 4);
  Depth(m, 100, 100, 7, 5, 1, 0, 12);
  EXPECT_EQ(Count(100, 100, 107, 105, 12), 48);
  EXPECT_EQ(Count(0, 0, 639, 479, 1), 640 * 480 - 48);
  EXPECT_EQ(m.gfx.getcolor(), 5);
  EXPECT_EQ(m.gfx.getx(), 3);
  EXPECT_EQ(m.gfx.gety(), 4);
  EXPECT_EQ(m.gfx.fill_color(), 12);
}

TEST_F(Bevel, ThickRingsAreNotClampedToTheBox) {
  // pix 4 on a 4 x 4 box: ring 2 is the centre pixel alone; ring 3 runs
  // backwards round the inner square, which swaps its colours.
  Fill(1);
  Depth(m, 50, 50, 4, 4, 1, 4, 7);
  EXPECT_EQ(Picture(50, 50, 5, 5), (Rows{"FFFF8", "F88F8", "F8FF8", "F8FF8", "F8888"}));
  // The pen rests on the starting corner of the last ring, 50 + 3 = 53, although that ring's
  // opposite corner is 54 - 3 = 51.
  EXPECT_EQ(m.gfx.getx(), 53);
  EXPECT_EQ(m.gfx.gety(), 53);
}

// Callers that draw after a painter inherit this state. Depth ends at the last ring's corner, 10 +
// 3 - 1 = 12, and sets the fill; Ridge moves the pen but keeps the fill; Well moves neither, as
// circles leave the pen alone.
TEST_F(Bevel, PaintersLeaveTheirStateBehind) {
  struct Case {
    int which;  // 0 Depth, 1 Ridge, 2 Well
    int type;
    int colour, fill_pattern, fill_colour, x, y;
  } cases[] = {
      {0, 0, 8, 1, 9, 10 + 3 - 1, 20 + 3 - 1},
      {0, 1, 15, 1, 9, 12, 22},
      {1, 0, 8, 1, 4, 11, 21},
      {1, 1, 12, 1, 4, 11, 21},
      {2, 0, 8, 1, 4, 77, 88},
      {2, 1, 15, 1, 4, 77, 88},
  };
  for (const Case& c : cases) {
    Fill(1);
    m.gfx.setfillstyle(1, 4);
    m.gfx.setcolor(3);
    m.gfx.moveto(77, 88);
    if (c.which == 0) Depth(m, 10, 20, 30, 20, c.type, 3, 9);
    if (c.which == 1) Ridge(m, 10, 20, 30, 20, c.type, 12);
    if (c.which == 2) Well(m, 300, 200, 10, c.type);
    SCOPED_TRACE(::testing::Message() << "painter " << c.which << " type " << c.type);
    EXPECT_EQ(m.gfx.getcolor(), c.colour);
    EXPECT_EQ(m.gfx.fill_pattern(), c.fill_pattern);
    EXPECT_EQ(m.gfx.fill_color(), c.fill_colour);
    EXPECT_EQ(m.gfx.getx(), c.x);
    EXPECT_EQ(m.gfx.gety(), c.y);
  }
}

TEST_F(Bevel, RidgeMatchesItsPicturesAndLeavesTheInside) {
  const Rows type0 = {"FFFFFFF.", "F8888888", "F8....F8", "F8....F8", "F8FFFFF8", ".8888888"};
  const Rows type1 = {"8888888.", "8FFFFFFF", "8F....8F", "8F....8F", "8F88888F", ".FFFFFFF"};
  Fill(1);
  Ridge(m, 5, 6, 6, 4, 0, 15);
  EXPECT_EQ(Picture(5, 6, 8, 6, 1), type0);
  Fill(1);
  Ridge(m, 5, 6, 6, 4, 1, 15);
  EXPECT_EQ(Picture(5, 6, 8, 6, 1), type1);
  // Two 7 x 5 outlines, one pixel apart diagonally, have 20 pixels each and cross at two, so 20 +
  // 20 - 2 = 38 change.
  EXPECT_EQ(Count(0, 0, 639, 479, 1), 640 * 480 - 38);
}

TEST_F(Bevel, RidgeInDarkGreyIsDarkGreyWhateverTheType) {
  for (int type : {0, 1}) {
    Fill(1);
    Ridge(m, 100, 100, 50, 30, type, 8);
    // Each outline spans 51 x 31 pixels, or 2 * 82 - 4 = 160 without counting corners twice; two
    // of them less the two crossings give 318.
    EXPECT_EQ(Count(100, 100, 151, 131, 8), 2 * (2 * (51 + 31) - 4) - 2) << type;
    EXPECT_EQ(Count(102, 102, 149, 129, 1), 48 * 28) << "inside untouched";
  }
}

TEST_F(Bevel, WellDrawsTwoCirclesOnePixelApartInFixedColours) {
  Fill(1);
  Well(m, 200, 200, 10, 0);
  // The last circle wins where they cross; each keeps its own centre.
  const int light = Count(185, 185, 215, 215, 15);
  const int dark = Count(185, 185, 215, 215, 8);
  EXPECT_GT(light, 0);
  EXPECT_GT(dark, light / 2);
  // Compare with the library's own two circles drawn the same way.
  const Screen mine = m.gfx.screen();
  // The screen is wiped for the reference drawing, so the painter's result had to be copied first.
  Fill(1);
  m.gfx.setcolor(15);
  m.gfx.circle(200, 200, 10);
  m.gfx.setcolor(8);
  m.gfx.circle(201, 201, 10);
  EXPECT_EQ(Changed(mine), 0);
  Fill(1);
  Well(m, 200, 200, 10, 1);
  const Screen swapped = m.gfx.screen();
  Fill(1);
  m.gfx.setcolor(8);
  m.gfx.circle(200, 200, 10);
  m.gfx.setcolor(15);
  m.gfx.circle(201, 201, 10);
  EXPECT_EQ(Changed(swapped), 0);
}

TEST_F(Bevel, PaintersShowTheCursorAgainAndNest) {
  mouseHI(m);
  ASSERT_EQ(hidden(), 0);
  Depth(m, 0, 0, 10, 10, 1, 2, 7);
  Ridge(m, 0, 0, 10, 10, 1, 15);
  Well(m, 50, 50, 5, 0);
  EXPECT_EQ(hidden(), 0);
  mouse_off(m);
  // Painters must put the counter back to the value they found, not to 0, or the cursor would
  // reappear in the middle of the caller's drawing.
  Depth(m, 0, 0, 10, 10, 1, 2, 7);
  EXPECT_EQ(hidden(), -1) << "a painter inside a caller's bracket keeps the cursor hidden";
  mouse_on(m);
  EXPECT_EQ(hidden(), 0);
}

// Inside is -1, outside 0. A painted box includes its edge pixels but the hit test does not, so a
// width of 1 holds no point at all and a 2 x 2 box holds only (1, 1).
TEST(InBox, BoundsAreExclusiveOnEverySide) {
  struct Case {
    int x, y, bx, by, bw, bh, inside;
  } cases[] = {
      {5, 5, 0, 0, 10, 10, -1},
      {10, 5, 0, 0, 10, 10, 0},
      {0, 5, 0, 0, 10, 10, 0},
      {1, 1, 0, 0, 10, 10, -1},
      {9, 9, 0, 0, 10, 10, -1},
      {5, 0, 0, 0, 10, 10, 0},
      {5, 10, 0, 0, 10, 10, 0},
      {1, 1, 0, 0, 1, 10, 0},
      {1, 1, 0, 0, 10, 1, 0},
      {1, 1, 0, 0, 2, 2, -1},
      {0, 0, 0, 0, 0, 0, 0},
      {-5, -5, -10, -10, 10, 10, -1},
      {200, 150, 190, 140, 70, 22, -1},
      // 16-bit: 32767 + 1 wraps to -32768, so nothing lies left of that edge.
      {32767, 5, 32760, 0, 8, 10, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InBox(c.x, c.y, c.bx, c.by, c.bw, c.bh), c.inside)
        << c.x << "," << c.y << " in " << c.bx << "," << c.by << " " << c.bw << "x" << c.bh;
  }
}

}  // namespace
}  // namespace quorblet
