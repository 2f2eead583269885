// Drawing a creature: icon choice, strength spot, death-tick wipe, truncation.
#include <cmath>
#include <memory>

#include "display/creature.h"
#include "display/icons.h"
#include "screen_fixture.h"

namespace quorblet {
namespace {

class DrawCreature : public testing::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    const char* place = nullptr;
    ASSERT_TRUE(GraphicsInit(m, cache, &place));
  }
  // What painter p at (x, y) with spot colour c looks like, drawn elsewhere.
  std::string Expected(void (*p)(Graphics&, int, int), int spot) {
    m.gfx.setfillstyle(1, 15);
    m.gfx.bar(500, 10, 511, 21);
    p(m.gfx, 500, 10);
    for (auto [x, y] : {std::pair{8, 2}, {9, 2}, {8, 3}, {9, 3}}) m.gfx.putpixel(500 + x, 10 + y, spot);
    return Block(500, 10);
  }
  std::unique_ptr<_animal> Creature(int sex, int age, int pregnant, double strength, double x, double y) {
    auto a = std::make_unique<_animal>(new _DNA(strength, 0, 1800, 3800, 6500, 75),
                                       new _DNA(strength, sex, 1800, 3800, 6500, 75), 0, 0);
    a->age = age;
    a->pregnant = static_cast<std::int16_t>(pregnant);
    a->x = x;
    a->y = y;
    return a;
  }
  SpriteCache cache;
};

TEST_F(DrawCreature, ChoosesTheIconBySexStageAndPregnancy) {
  using P = void (*)(Graphics&, int, int);
  struct Case {
    int sex, age, pregnant;
    P icon;
  } cases[] = {
      // A male's pregnant is not looked at (2000, 1): only a female's is.
      {1, 0, 0, _MaleYoung},      {1, 1799, 0, _MaleYoung}, {1, 1800, 0, _MaleAdult}, {1, 3799, 0, _MaleAdult},
      {1, 3800, 0, _MaleOld},     {1, 6499, 0, _MaleOld},   {1, 2000, 1, _MaleAdult}, {0, 1799, 0, _FemaleYoung},
      {0, 1800, 0, _FemaleAdult}, {0, 3800, 0, _FemaleOld}, {0, 100, 1, _Pregnant},   {0, 2000, 1, _Pregnant},
      {0, 5000, 1, _Pregnant},
  };
  for (const Case& c : cases) {
    Fill(7);
    auto a = Creature(c.sex, c.age, c.pregnant, 4.5, 300, 200);
    DrawAnimal(m.gfx, cache, *a);
    EXPECT_EQ(Block(300, 200), Expected(c.icon, 4)) << c.sex << " " << c.age << " " << c.pregnant;
  }
}

TEST_F(DrawCreature, TheSpotShowsTheTruncatedStrength) {
  struct Case {
    double strength;
    int colour;
  } cases[] = {{0, 0}, {0.5, 0}, {1.5, 1}, {4.5, 4}, {8.5, 8}, {9, 9}};
  for (const Case& c : cases) {
    auto a = Creature(1, 2000, 0, c.strength, 250, 150);
    DrawAnimal(m.gfx, cache, *a);
    for (auto [x, y] : {std::pair{8, 2}, {9, 2}, {8, 3}, {9, 3}})
      EXPECT_EQ(px(250 + x, 150 + y), c.colour) << c.strength;
  }
}

TEST_F(DrawCreature, PositionsAreTruncatedNeverRounded) {
  Fill(7);
  auto a = Creature(0, 2000, 0, 3, 417.9, 288.99);
  DrawAnimal(m.gfx, cache, *a);
  EXPECT_EQ(Block(417, 288), Expected(_FemaleAdult, 3));
  // 418 and 289 are the arena's last positions: 418 + 11 = 429 and 289 + 11 = 300.
  auto corner = Creature(0, 2000, 0, 3, 418, 289);
  Fill(7);
  DrawAnimal(m.gfx, cache, *corner);
  EXPECT_EQ(Count(418, 289, 429, 300, 7), 0) << "the square reaches column 429 and row 300";
  EXPECT_EQ(px(430, 300), 7);
  EXPECT_EQ(px(429, 301), 7);
}

// Just below 256 the sum x + 8 rounds up to a whole number: the spot lands
// a column to the right, and the icon's own centre pixel shows beside it.
TEST_F(DrawCreature, TheSpotFollowsTheTruncatedSumsWhereTheyRoundUp) {
  // The column is cut to 255, so the spot would normally start at 263. But x + 8 falls halfway
  // between two doubles and rounds to 264, and x + 9 to 265 likewise.
  const double x = std::nextafter(256.0, 0.0);
  ASSERT_EQ(static_cast<int>(x + 8), 264);
  Fill(7);
  auto a = Creature(1, 2000, 0, 4, x, 200);
  DrawAnimal(m.gfx, cache, *a);
  for (int row : {202, 203}) {
    EXPECT_EQ(px(263, row), 13) << "the icon's light magenta centre";
    EXPECT_EQ(px(264, row), 4);
    EXPECT_EQ(px(265, row), 4);
  }
}

TEST_F(DrawCreature, TheDeathTickWipesTheSquareAndLaterTicksDrawNothing) {
  Fill(7);
  auto a = Creature(1, 6500, 0, 4, 300.6, 200.4);
  // A colour other than white, so the wipe has to set its own fill style, which the checks below
  // find still in force.
  m.gfx.setfillstyle(1, 3);
  DrawAnimal(m.gfx, cache, *a);
  EXPECT_EQ(Count(300, 200, 311, 211, 15), 144);
  EXPECT_EQ(Count(0, 0, 639, 479, 15), 144);
  EXPECT_EQ(m.gfx.fill_color(), 15);
  EXPECT_EQ(m.gfx.fill_pattern(), 1);
  Fill(7);
  a->age = 6501;
  DrawAnimal(m.gfx, cache, *a);
  EXPECT_EQ(Count(0, 0, 639, 479, 7), 640 * 480);
}

// The icon's copy touches its 12 x 12 pixels only, wherever it lands: the
// pixels around it (a pattern), next to the right edge and the bottom, stay.
TEST_F(DrawCreature, TheIconCoversItsSquareAndNothingAround) {
  for (const int left : {0, 300, 623, 624, 625, 627, 628}) {
    for (const int top : {0, 200, 468}) {
      // Neighbours in a row differ by 7 and those in a column by 1 (modulo 16), so a copy shifted
      // or too wide by one pixel shows up.
      for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
        m.gfx.screen().pixel[i] = static_cast<std::uint8_t>((i * 7 + i / 640) % 16);
      }
      const Screen before = m.gfx.screen();
      m.gfx.putimage(left, top, cache.MaleAdult.get(), COPY_PUT);
      int wrong = 0;
      for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
          const bool inside = x >= left && x < left + 12 && y >= top && y < top + 12;
          // The pixels start at byte 4 of the image, one byte each, row by row: column 8 of row 2
          // is byte 4 + 24 + 8 = 36.
          const int want = inside ? cache.MaleAdult[4 + 12 * (y - top) + (x - left)] : before.at(x, y);
          wrong += m.gfx.getpixel(x, y) != want;
        }
      }
      EXPECT_EQ(wrong, 0) << left << "," << top;
    }
  }
}

}  // namespace
}  // namespace quorblet
