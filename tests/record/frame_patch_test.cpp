// The patch of a frame: the smallest rectangle of the change, a transparent
// colour only where no changed pixel takes it, and laid over the picture
// before it, exactly the new screen.
#include <gtest/gtest.h>

#include <random>

#include "record/frame_patch.h"

namespace quorblet {
namespace {

// The patch drawn over before, as a viewer draws it.
Screen Apply(const Screen& before, const FramePatch& p) {
  Screen s = before;
  for (int y = 0; y < p.box.height(); ++y) {
    for (int x = 0; x < p.box.width(); ++x) {
      const int v = p.pixels[y * p.box.width() + x];
      if (v != p.transparent) s.row(p.box.top + y)[p.box.left + x] = static_cast<std::uint8_t>(v);
    }
  }
  return s;
}

Screen Background() {
  Screen s;
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) s.pixel[i] = static_cast<std::uint8_t>(7 + (i / 3 % 3 == 0));
  return s;
}

struct Pixel {
  int x, y, colour;
};

TEST(FramePatch, TheBoxIsTheSmallestHoldingEveryChange) {
  const struct {
    std::vector<Pixel> changes;
    PixelBox box;
  } cases[] = {
      {{{0, 0, 1}}, {0, 0, 0, 0}},
      {{{639, 479, 1}}, {639, 479, 639, 479}},
      {{{7, 3, 1}, {8, 3, 2}}, {7, 3, 8, 3}},  // across a word of eight
      {{{15, 200, 1}, {16, 100, 3}}, {15, 100, 16, 200}},
      {{{630, 20, 1}, {3, 470, 2}}, {3, 20, 630, 470}},  // far apart
      {{{320, 0, 1}, {320, 479, 1}}, {320, 0, 320, 479}},
  };
  const Screen before = Background();
  for (const auto& c : cases) {
    Screen after = before;
    for (const Pixel& p : c.changes) after.row(p.y)[p.x] = static_cast<std::uint8_t>(p.colour);
    FramePatch patch;
    MakePatch(&before, after, patch);
    EXPECT_EQ(patch.box, c.box) << c.changes.size() << " changes from (" << c.changes[0].x << ", " << c.changes[0].y
                                << ")";
    EXPECT_EQ(Apply(before, patch).pixel, after.pixel);
  }
}

TEST(FramePatch, TheFirstIsTheWholeScreenAndNoChangeOnePixel) {
  const Screen s = Background();
  FramePatch patch;
  MakePatch(nullptr, s, patch);
  EXPECT_EQ(patch.box, (PixelBox{0, 0, kScreenWidth - 1, kScreenHeight - 1}));
  EXPECT_EQ(patch.transparent, -1);
  Screen blank;
  EXPECT_EQ(Apply(blank, patch).pixel, s.pixel);

  MakePatch(&s, s, patch);
  EXPECT_EQ(patch.box.width() * patch.box.height(), 1);
  EXPECT_EQ(Apply(s, patch).pixel, s.pixel);
}

// Random scatterings of changes in all sixteen colours or in a few, and a
// hint (the transparent colour of the frame before) that is taken: whatever
// the colours, the patch reproduces the new screen.
TEST(FramePatch, ReproducesTheNewScreenWhateverTheColours) {
  std::mt19937 random(5);
  const Screen before = Background();
  for (const int colours : {16, 15, 3, 1}) {
    for (int round = 0; round < 20; ++round) {
      Screen after = before;
      const int n = 1 + static_cast<int>(random() % 3000);
      for (int i = 0; i < n; ++i) {
        const int x = 100 + static_cast<int>(random() % 300), y = 50 + static_cast<int>(random() % 200);
        after.row(y)[x] = static_cast<std::uint8_t>(random() % colours + (colours < 16 ? 16 - colours : 0));
      }
      FramePatch patch;
      patch.transparent = static_cast<int>(random() % 16);  // the hint
      MakePatch(&before, after, patch);
      ASSERT_EQ(Apply(before, patch).pixel, after.pixel) << colours << " colours, round " << round;
      if (colours < 16) {
        EXPECT_GE(patch.transparent, 0);
      }
    }
  }
}

// With all sixteen colours among the changed pixels none can stand for
// "unchanged": the box is stored as it is.
TEST(FramePatch, NoTransparencyWhenTheChangesTakeEveryColour) {
  Screen before;  // all black but one pixel, which turns black
  before.row(40)[99] = 5;
  Screen after = before;
  after.row(40)[99] = 0;
  for (int c = 1; c < 16; ++c) after.row(40)[99 + c] = static_cast<std::uint8_t>(c);
  FramePatch patch;
  patch.transparent = 3;  // the hint, taken now
  MakePatch(&before, after, patch);
  EXPECT_EQ(patch.transparent, -1);
  EXPECT_EQ(patch.box, (PixelBox{99, 40, 114, 40}));
  EXPECT_EQ(Apply(before, patch).pixel, after.pixel);
}

}  // namespace
}  // namespace quorblet
