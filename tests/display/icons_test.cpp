// The seven icon painters and the sprite cache built from them.
#include <array>

#include "display/icons.h"
#include "display/sprites.h"
#include "screen_fixture.h"

namespace quorblet {
namespace {

using Painter = void (*)(Graphics&, int, int);

// The colour counts add up to pixels, so a changed painter needs both updated: the young male's 14
// + 4 + 7 + 4 make 29.
struct Icon {
  const char* name;
  Painter paint;
  int pixels;
  std::array<int, 16> colours;  // pixels of each palette index
};

// Palette indexes that are not listed stay at 0, so comparing whole arrays also catches a colour
// that should not appear at all.
std::array<int, 16> Colours(std::initializer_list<std::pair<int, int>> counts) {
  std::array<int, 16> a{};
  for (auto [c, n] : counts) a[c] = n;
  return a;
}

// The order matters: the tests below pair entry i with the i-th cached image and expect allocation
// n to fail under the name of entry n.
const Icon kIcons[] = {
    {"MaleYoung", _MaleYoung, 29, Colours({{8, 14}, {13, 4}, {9, 7}, {1, 4}})},
    {"MaleAdult", _MaleAdult, 53, Colours({{8, 14}, {13, 4}, {9, 21}, {1, 14}})},
    {"MaleOld", _MaleOld, 53, Colours({{8, 28}, {7, 14}, {13, 4}, {9, 7}})},
    {"FemaleYoung", _FemaleYoung, 29, Colours({{8, 14}, {13, 11}, {5, 4}})},
    {"FemaleAdult", _FemaleAdult, 53, Colours({{8, 14}, {13, 25}, {5, 14}})},
    {"FemaleOld", _FemaleOld, 53, Colours({{8, 28}, {7, 14}, {13, 11}})},
    {"Pregnant", _Pregnant, 59, Colours({{8, 14}, {13, 25}, {5, 9}, {10, 7}, {2, 4}})},
};

class Icons : public testing::ScreenTest {};

TEST_F(Icons, EachPainterSetsItsPixelsOnlyAndNeverTheOuterRing) {
  for (const Icon& icon : kIcons) {
    Fill(15);
    icon.paint(m.gfx, 0, 0);
    std::array<int, 16> seen{};
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) seen[px(x, y)]++;
    // The square holds 12 x 12 = 144 pixels and was filled with 15, so whatever is no longer 15
    // was painted. The count of 15 is then zeroed because the table lists painted pixels only.
    EXPECT_EQ(144 - seen[15], icon.pixels) << icon.name;
    seen[15] = 0;
    EXPECT_EQ(seen, icon.colours) << icon.name;
    for (int i = 0; i < 12; ++i) {
      EXPECT_EQ(px(i, 0), 15);
      EXPECT_EQ(px(i, 11), 15);
      EXPECT_EQ(px(0, i), 15);
      EXPECT_EQ(px(11, i), 15);
    }
    // The strength spot and the shared ring and stem.
    for (auto [x, y] : {std::pair{8, 2}, {9, 2}, {8, 3}, {9, 3}}) EXPECT_EQ(px(x, y), 13);
    for (int y = 5; y <= 10; ++y) EXPECT_EQ(px(9, y), 8) << icon.name;
    // Nothing outside the square.
    EXPECT_EQ(Count(12, 0, 40, 40, 15) + Count(0, 12, 11, 40, 15), 29 * 41 + 12 * 29);
  }
}

// Both blocks include the untouched ring, so the background must be the same under each for the
// strings to match.
TEST_F(Icons, APainterElsewhereSetsTheSamePatternShifted) {
  for (const Icon& icon : kIcons) {
    Fill(15);
    icon.paint(m.gfx, 0, 0);
    icon.paint(m.gfx, 300, 201);
    EXPECT_EQ(Block(0, 0), Block(300, 201)) << icon.name;
  }
}

// A painter sets its own pixels and clears nothing, so a change of icon needs a whole image put
// over the old one.
TEST_F(Icons, PaintingOverAnotherIconMixesBoth) {
  Fill(15);
  _MaleAdult(m.gfx, 0, 0);
  _FemaleYoung(m.gfx, 0, 0);
  EXPECT_EQ(px(1, 5), 1) << "a pixel of the adult body the young icon leaves alone";
  EXPECT_EQ(px(3, 4), 13);
}

TEST_F(Icons, GraphicsInitCapturesEachIconOnWhiteAndLeavesTheSquareWhite) {
  Fill(4);  // whatever was there before does not reach the images
  SpriteCache cache;
  const char* place = nullptr;
  ASSERT_TRUE(GraphicsInit(m, cache, &place));
  EXPECT_EQ(m.gfx.fill_pattern(), 1);
  EXPECT_EQ(m.gfx.fill_color(), 15);
  EXPECT_EQ(Count(0, 0, 11, 11, 15), 144);
  const std::uint8_t* images[] = {cache.MaleYoung.get(),   cache.MaleAdult.get(),   cache.MaleOld.get(),
                                  cache.FemaleYoung.get(), cache.FemaleAdult.get(), cache.FemaleOld.get(),
                                  cache.Pregnant.get()};
  for (int i = 0; i < 7; ++i) {
    ASSERT_NE(images[i], nullptr);
    m.gfx.putimage(100, 100, images[i], 0);
    // The captured image carries its white background, while a painter leaves the background
    // alone. The comparison square therefore has to be white first; 200 to 211 is 12 columns, both
    // ends included.
    m.gfx.setfillstyle(1, 15);
    m.gfx.bar(200, 100, 211, 111);
    kIcons[i].paint(m.gfx, 200, 100);
    EXPECT_EQ(Block(100, 100), Block(200, 100)) << kIcons[i].name;
  }
}

// The pregnant icon is allocated last, so its pointer is null in each of the seven rounds,
// including n = 6, where its own allocation is the one that fails.
TEST_F(Icons, AFailedSpriteAllocationStopsBeforeAnyCaptureIntoIt) {
  for (int n = 0; n < 7; ++n) {
    SpriteCache cache;
    cache.fail_allocation = n;
    const char* place = nullptr;
    EXPECT_FALSE(GraphicsInit(m, cache, &place));
    EXPECT_STREQ(place, kIcons[n].name);
    EXPECT_EQ(cache.Pregnant, nullptr);
  }
}

}  // namespace
}  // namespace quorblet
