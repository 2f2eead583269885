// The presented frame: screen colours, and the cursor drawn over them.
#include "platform/sdl/cursor_overlay.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/frame.h"
#include "toolkit/mouse.h"

namespace quorblet {
namespace {

constexpr int kPitch = kScreenWidth + 3;  // a texture row may be longer than the screen's
constexpr std::uint32_t kPadding = 0xDEADBEEF;

struct FrameFixture : ::testing::Test {
  FrameFixture() : frame(static_cast<std::size_t>(kPitch) * kScreenHeight, kPadding) {
    screen.pixel.fill(7);
  }
  std::uint32_t at(int x, int y) const { return frame[static_cast<std::size_t>(y) * kPitch + x]; }
  void make_frame() { screen_to_xrgb(screen, frame.data(), kPitch); }

  Screen screen;
  std::vector<std::uint32_t> frame;
};

TEST_F(FrameFixture, ScreenTurnsIntoVgaColoursLeavingThePaddingAlone) {
  EXPECT_EQ(kVgaXrgb[0], 0x000000u);
  EXPECT_EQ(kVgaXrgb[6], 0xAA5500u);
  EXPECT_EQ(kVgaXrgb[9], 0x5555FFu);
  EXPECT_EQ(kVgaXrgb[15], 0xFFFFFFu);
  for (int i = 0; i < 16; ++i) screen.pixel[static_cast<std::size_t>(i) * 641] = static_cast<std::uint8_t>(i);
  make_frame();
  for (int i = 0; i < 16; ++i) EXPECT_EQ(at(i, i), kVgaXrgb[i]) << i;
  EXPECT_EQ(at(639, 479), kVgaXrgb[7]);
  EXPECT_EQ(at(640, 0), kPadding);
  EXPECT_EQ(at(642, 479), kPadding);
}

// The toolkit's arrow, hot spot (1, 1), with the hot spot on (100, 50).
TEST_F(FrameFixture, ArrowIsBlackOutlinedWhiteOverAnUnchangedScreen) {
  screen.pixel[50 * kScreenWidth + 115] = 6;  // under a transparent pixel of the arrow
  make_frame();
  const Screen before = screen;
  draw_cursor(screen, mask, 1, 1, 100, 50, frame.data(), kPitch);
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
      const std::uint32_t want = c == '#' ? kVgaXrgb[0] : c == 'o' ? kVgaXrgb[15] : kVgaXrgb[screen.at(x, y)];
      EXPECT_EQ(at(x, y), want) << "row " << row << " col " << col;
    }
  }
  // Around the 16 x 16 box nothing changed, and the screen itself never does.
  EXPECT_EQ(at(98, 49), kVgaXrgb[7]);
  EXPECT_EQ(at(99, 48), kVgaXrgb[7]);
  EXPECT_EQ(at(115, 64), kVgaXrgb[7]);
  EXPECT_EQ(at(115, 50), kVgaXrgb[6]);
  EXPECT_EQ(screen.pixel, before.pixel);
}

TEST_F(FrameFixture, BothMaskBitsSetInvertTheColourIndex) {
  std::array<std::uint16_t, 32> shape{};
  shape.fill(0xFFFF);  // screen mask all ones, cursor mask all ones: invert everything
  screen.pixel[10 * kScreenWidth + 10] = 6;  // brown inverts to light blue, not to RGB's negative
  screen.pixel[10 * kScreenWidth + 11] = 0;
  screen.pixel[10 * kScreenWidth + 12] = 15;
  make_frame();
  draw_cursor(screen, shape, 0, 0, 10, 10, frame.data(), kPitch);
  EXPECT_EQ(at(10, 10), kVgaXrgb[9]);
  EXPECT_EQ(at(11, 10), kVgaXrgb[15]);
  EXPECT_EQ(at(12, 10), kVgaXrgb[0]);
  EXPECT_EQ(at(13, 10), kVgaXrgb[8]);  // grey 7 inverts to dark grey 8
  EXPECT_EQ(at(25, 25), kVgaXrgb[8]);
  EXPECT_EQ(at(26, 25), kVgaXrgb[7]);
}

TEST_F(FrameFixture, CursorAtTheEdgesIsClipped) {
  std::array<std::uint16_t, 32> solid{};  // screen mask 0, cursor mask 0: a black square
  make_frame();
  struct Spot {
    int x, y;
  };
  for (const Spot s : {Spot{0, 0}, Spot{639, 479}, Spot{-20, 100}, Spot{700, 500}, Spot{639, 0}}) {
    draw_cursor(screen, solid, 8, 8, s.x, s.y, frame.data(), kPitch);
  }
  EXPECT_EQ(at(0, 0), kVgaXrgb[0]);
  EXPECT_EQ(at(7, 7), kVgaXrgb[0]);
  EXPECT_EQ(at(8, 8), kVgaXrgb[7]);
  EXPECT_EQ(at(639, 479), kVgaXrgb[0]);
  EXPECT_EQ(at(631, 471), kVgaXrgb[0]);
  EXPECT_EQ(at(630, 470), kVgaXrgb[7]);
  // Nothing spilt into the padding beyond the right edge.
  for (int y = 0; y < kScreenHeight; ++y) ASSERT_EQ(at(640, y), kPadding) << y;
}

}  // namespace
}  // namespace quorblet
