// Lines from the current position, the dotted style, and circles.
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "gfx_fixture.h"

namespace quorblet {
namespace {

using testing::GfxTest;
using testing::Pixel;

// Checks that the lit pixels are exactly one per step of the longer axis
// from (x0, y0) to (x1, y1), each the nearest pixel to the true line, for the
// steps that are on the screen with their neighbours.
void ExpectLine(const std::vector<Pixel>& lit, int x0, int y0, int x1, int y1) {
  const long long dx = std::llabs(static_cast<long long>(x1) - x0);
  const long long dy = std::llabs(static_cast<long long>(y1) - y0);
  const bool x_major = dx >= dy;
  std::set<long long> majors;
  for (const Pixel& p : lit) {
    const double t =
        x_major ? (dx == 0 ? 0.0 : double(p.x - x0) / double(x1 - x0)) : double(p.y - y0) / double(y1 - y0);
    EXPECT_GE(t, 0.0) << p.x << "," << p.y;
    EXPECT_LE(t, 1.0) << p.x << "," << p.y;
    const double ideal = x_major ? y0 + t * (y1 - y0) : x0 + t * (x1 - x0);
    EXPECT_LE(std::fabs((x_major ? p.y : p.x) - ideal), 0.5) << p.x << "," << p.y;
    EXPECT_TRUE(majors.insert(x_major ? p.x : p.y).second) << "two pixels on one step";
  }
}

TEST_F(GfxTest, LinetoDrawsBothEndsInEveryDirectionAndMovesThePosition) {
  const Pixel ends[] = {{340, 240}, {340, 250}, {330, 260}, {320, 260}, {310, 260}, {300, 250},
                        {300, 240}, {300, 230}, {310, 220}, {320, 220}, {330, 220}, {340, 230},
                        {333, 247}, {307, 251}, {313, 211}, {349, 236}, {320, 240}, {321, 241}};
  for (const Pixel& e : ends) {
    for (bool reverse : {false, true}) {
      Clear();
      const Pixel a = reverse ? e : Pixel{320, 240};
      const Pixel b = reverse ? Pixel{320, 240} : e;
      g.moveto(a.x, a.y);
      g.lineto(b.x, b.y);
      const std::vector<Pixel> lit = Lit();
      EXPECT_EQ(g.getpixel(a.x, a.y), 15);
      EXPECT_EQ(g.getpixel(b.x, b.y), 15);
      EXPECT_EQ(static_cast<int>(lit.size()), std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) + 1)
          << e.x << "," << e.y;
      ExpectLine(lit, a.x, a.y, b.x, b.y);
      EXPECT_EQ(g.getx(), b.x);
      EXPECT_EQ(g.gety(), b.y);
    }
  }
}

TEST_F(GfxTest, LinesReachingOffTheScreenKeepTheirVisiblePixels) {
  struct Case {
    int x0, y0, x1, y1;
  } cases[] = {
      {-1000, -500, 1000, 700}, {900, 100, -300, 400}, {100, -2000, 400, 3000}, {-7, 3, 700, 3}, {5, -1, 5, 600}};
  for (const Case& c : cases) {
    Clear();
    g.moveto(c.x0, c.y0);
    g.lineto(c.x1, c.y1);
    const std::vector<Pixel> lit = Lit();
    ExpectLine(lit, c.x0, c.y0, c.x1, c.y1);
    // Every long-axis step well inside the screen has its pixel.
    const bool x_major = std::abs(c.x1 - c.x0) >= std::abs(c.y1 - c.y0);
    const int steps = x_major ? kScreenWidth : kScreenHeight;
    int expected = 0;
    for (int a = 0; a < steps; ++a) {
      const double t = x_major ? double(a - c.x0) / (c.x1 - c.x0) : double(a - c.y0) / (c.y1 - c.y0);
      const double minor = x_major ? c.y0 + t * (c.y1 - c.y0) : c.x0 + t * (c.x1 - c.x0);
      const int limit = x_major ? kScreenHeight : kScreenWidth;
      if (t >= 0 && t <= 1 && minor > 1 && minor < limit - 2) ++expected;
    }
    EXPECT_GE(static_cast<int>(lit.size()), expected) << c.x0 << "," << c.y0;
    EXPECT_GT(expected, 100);
  }
  // Ends at the extremes of int: nothing outside the screen, the start drawn.
  Clear();
  g.moveto(0, 0);
  g.lineto(INT_MAX, INT_MIN);
  g.lineto(INT_MIN, INT_MAX);
  EXPECT_EQ(g.getpixel(0, 0), 15);
  EXPECT_EQ(g.getx(), INT_MIN);
  EXPECT_EQ(g.gety(), INT_MAX);
}

TEST_F(GfxTest, DottedLinesRepeatTwoOnTwoOffFromEachLinesFirstPixel) {
  g.setlinestyle(DOTTED_LINE, 1, 1);
  g.moveto(10, 10);
  g.lineto(20, 10);  // steps 0..10
  g.lineto(20, 16);  // restarts at (20, 10)
  g.moveto(-3, 30);
  g.lineto(6, 30);  // the pattern counts from the off-screen start
  std::string row, column, clipped;
  for (int x = 10; x <= 20; ++x) row += g.getpixel(x, 10) ? '#' : '.';
  for (int y = 10; y <= 16; ++y) column += g.getpixel(20, y) ? '#' : '.';
  for (int x = 0; x <= 6; ++x) clipped += g.getpixel(x, 30) ? '#' : '.';
  EXPECT_EQ(row, "##..##..###");  // step 10 is off, but the next line starts on it
  EXPECT_EQ(column, "##..##.");
  EXPECT_EQ(clipped, ".##..##");  // steps 3..9
  g.setlinestyle(SOLID_LINE, 1, 1);
  Clear();
  g.moveto(0, 0);
  g.lineto(9, 0);
  EXPECT_EQ(Lit().size(), 10u);
}

// The midpoint circle as the textbook steps it, for comparison.
std::set<std::pair<int, int>> MidpointCircle(int cx, int cy, int r) {
  std::set<std::pair<int, int>> s;
  int x = r, y = 0, d = 1 - r;
  while (x >= y) {
    for (int sx : {-1, 1})
      for (int sy : {-1, 1}) {
        s.insert({cx + sx * x, cy + sy * y});
        s.insert({cx + sx * y, cy + sy * x});
      }
    ++y;
    if (d < 0) {
      d += 2 * y + 1;
    } else {
      --x;
      d += 2 * (y - x) + 1;
    }
  }
  return s;
}

TEST_F(GfxTest, CircleDrawsTheMidpointOutlineClippedPixelByPixel) {
  struct Case {
    int x, y, r;
  } cases[] = {{320, 240, 0}, {320, 240, 1},  {320, 240, 5}, {320, 240, 37}, {100, 100, 99},
               {3, 4, 10},    {636, 477, 12}, {320, 0, 50},  {-20, 240, 25}, {320, 240, 300}};
  for (const Case& c : cases) {
    Clear();
    g.setcolor(11);
    g.circle(c.x, c.y, c.r);
    std::set<std::pair<int, int>> want;
    for (const auto& p : MidpointCircle(c.x, c.y, c.r))
      if (Screen::on(p.first, p.second)) want.insert(p);
    std::set<std::pair<int, int>> got;
    for (const Pixel& p : Lit()) {
      got.insert({p.x, p.y});
      EXPECT_EQ(g.getpixel(p.x, p.y), 11);
    }
    EXPECT_EQ(got, want) << c.x << "," << c.y << " r " << c.r;
  }
}

TEST_F(GfxTest, CirclesFarOffOrHugeDrawOnlyWhatCrossesTheScreen) {
  g.circle(-100, -100, 50);
  g.circle(320, 240, -1);
  g.circle(320, 240 + 1000000000, 1000000000);  // just touches the middle
  g.circle(320, 240, INT_MAX);                  // surrounds the whole screen
  const std::vector<Pixel> lit = Lit();
  ASSERT_FALSE(lit.empty());
  EXPECT_EQ(g.getpixel(320, 240), 15);
  for (const Pixel& p : lit) EXPECT_EQ(p.y, 240) << "a flat arc at row 240";
}

}  // namespace
}  // namespace quorblet
