// The cursor drawn into a frame copy, on palette indices.
#include "platform/cursor_overlay.h"

#include <gtest/gtest.h>

#include "toolkit/mouse.h"

namespace quorblet {
namespace {

struct OverlayFixture : ::testing::Test {
  OverlayFixture() { frame.pixel.fill(7); }
  Screen frame;
};

// The toolkit's arrow, hot spot (1, 1), with the hot spot on (100, 50).
TEST_F(OverlayFixture, ArrowIsBlackOutlinedWhiteOverWhatLiesBeneath) {
  frame.pixel[50 * kScreenWidth + 115] = 6;  // under a transparent pixel of the arrow
  const Screen beneath = frame;
  draw_cursor(frame, mask, 1, 1, 100, 50);
  const char* picture[16] = {
      "##..............", "#o#.............", "#oo#............", "#ooo#...........",
      "#oooo#..........", "#ooooo#.........", "#oooooo#........", "#ooooooo#.......",
      "#oooooooo#......", "#oooooo###......", "#ooooo#.........", "#o###o##........",
      "###.##o#........", ".....#o##.......", ".....##o#.......", "......###.......",
  };
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < 16; ++col) {
      const int x = 99 + col;
      const int y = 49 + row;
      const char c = picture[row][col];
      const int want = c == '#' ? 0 : c == 'o' ? 15 : beneath.at(x, y);
      EXPECT_EQ(frame.at(x, y), want) << "row " << row << " col " << col;
    }
  }
  // Around the 16 x 16 box nothing changed.
  for (const auto& [x, y] : {std::pair{98, 49}, {99, 48}, {115, 64}, {98, 64}, {115, 48}}) {
    EXPECT_EQ(frame.at(x, y), 7) << x << "," << y;
  }
  EXPECT_EQ(frame.at(115, 50), 6);
}

TEST_F(OverlayFixture, BothMaskBitsSetInvertTheColourIndex) {
  std::array<std::uint16_t, 32> shape{};
  shape.fill(0xFFFF);                       // screen mask and cursor mask all ones: invert everything
  frame.pixel[10 * kScreenWidth + 10] = 6;  // brown to light blue (not RGB's negative of brown)
  frame.pixel[10 * kScreenWidth + 11] = 0;
  frame.pixel[10 * kScreenWidth + 12] = 15;
  draw_cursor(frame, shape, 0, 0, 10, 10);
  EXPECT_EQ(frame.at(10, 10), 9);
  EXPECT_EQ(frame.at(11, 10), 15);
  EXPECT_EQ(frame.at(12, 10), 0);
  EXPECT_EQ(frame.at(13, 10), 8);
  EXPECT_EQ(frame.at(25, 25), 8);
  EXPECT_EQ(frame.at(26, 25), 7);
  EXPECT_EQ(frame.at(25, 26), 7);
}

TEST_F(OverlayFixture, CursorAtTheEdgesIsClipped) {
  const std::array<std::uint16_t, 32> black{};  // both masks 0: a black square
  for (const auto& [x, y] : {std::pair{0, 0}, {639, 479}, {-20, 100}, {700, 500}, {300, -7}, {300, 486}}) {
    draw_cursor(frame, black, 8, 8, x, y);
  }
  EXPECT_EQ(frame.at(0, 0), 0);
  EXPECT_EQ(frame.at(7, 7), 0);
  EXPECT_EQ(frame.at(8, 8), 7);
  EXPECT_EQ(frame.at(639, 479), 0);
  EXPECT_EQ(frame.at(631, 471), 0);
  EXPECT_EQ(frame.at(630, 470), 7);
  // Mostly above or below the screen: only the rows on it are drawn.
  EXPECT_EQ(frame.at(300, 0), 0);  // rows -15 to 0
  EXPECT_EQ(frame.at(300, 1), 7);
  EXPECT_EQ(frame.at(300, 477), 7);  // rows 478 to 493
  EXPECT_EQ(frame.at(300, 478), 0);
}

}  // namespace
}  // namespace quorblet
