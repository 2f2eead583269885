// The graphics library's state, pixels, bars and images.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx_fixture.h"
#include "platform/headless_backend.h"

namespace quorblet {
namespace {

using testing::GfxTest;
using testing::Pixel;

// Uses its own Graphics, not the fixture's, because the fixture has already called initgraph by
// the time a test body runs.
TEST(GraphicsMode, InitgraphClearsAndResetsAndRestorecrtmodeLeaves) {
  HeadlessBackend backend;
  // The backend is declared first, so it outlives the Graphics that is given its address.
  Graphics g(&backend);
  EXPECT_FALSE(g.in_graphics());
  // The pixels, colours, styles, justification and position are all set away from the values
  // checked below, so the checks pass only if initgraph itself resets them.
  g.screen().pixel.fill(5);
  g.setcolor(3);
  g.setfillstyle(1, 4);
  g.setlinestyle(DOTTED_LINE, 1, 1);
  g.settextjustify(CENTER_TEXT, 1);
  g.moveto(100, 200);
  int driver = 9, mode = 2;
  g.initgraph(&driver, &mode, "");
  EXPECT_TRUE(g.in_graphics());
  EXPECT_TRUE(backend.in_graphics());
  // Comparing addresses shows that the backend is handed the library's own screen, not a copy.
  EXPECT_EQ(backend.screen(), &g.screen());
  EXPECT_EQ(backend.graphics_entries(), 1);
  EXPECT_TRUE(std::all_of(g.screen().pixel.begin(), g.screen().pixel.end(), [](std::uint8_t p) { return p == 0; }));
  EXPECT_EQ(g.getcolor(), 15);
  EXPECT_EQ(g.fill_pattern(), SOLID_FILL);
  EXPECT_EQ(g.fill_color(), 15);
  EXPECT_EQ(g.line_style(), SOLID_LINE);
  EXPECT_EQ(g.text_horiz(), LEFT_TEXT);
  EXPECT_EQ(g.text_vert(), TOP_TEXT);
  EXPECT_EQ(g.getx(), 0);
  EXPECT_EQ(g.gety(), 0);

  // Drawn after the clear, so a 9 read back later can only be this pixel.
  g.putpixel(3, 4, 9);
  g.restorecrtmode();
  EXPECT_FALSE(g.in_graphics());
  EXPECT_FALSE(backend.in_graphics());
  EXPECT_EQ(g.getpixel(3, 4), 9) << "the screen memory stays";
}

TEST_F(GfxTest, PixelsTakeTheLowFourBitsAndOffScreenReadsAsZero) {
  // 0x1C is 28, and its low four bits give 12. In the same way colour 18 becomes 2 and fill colour
  // 31 becomes 15.
  g.putpixel(10, 20, 0x1C);
  EXPECT_EQ(g.getpixel(10, 20), 12);
  g.setcolor(18);
  EXPECT_EQ(g.getcolor(), 2);
  g.setfillstyle(1, 31);
  EXPECT_EQ(g.fill_color(), 15);

  // With no zero anywhere on the screen, an off-screen read that wrapped or clamped to a real
  // pixel would give 7. A row-major index for (640, 0), for instance, lands on (0, 1).
  g.screen().pixel.fill(7);
  const Pixel off[] = {{-1, 0}, {640, 0}, {0, -1}, {0, 480}, {INT_MIN, INT_MAX}, {INT_MAX, 5}};
  for (const Pixel& p : off) {
    EXPECT_EQ(g.getpixel(p.x, p.y), 0) << p.x << "," << p.y;
    g.putpixel(p.x, p.y, 3);
  }
  // A stray write of 3 would replace a 7 and bring the count below 640 * 480.
  EXPECT_EQ(std::count(g.screen().pixel.begin(), g.screen().pixel.end(), 7), kScreenWidth * kScreenHeight)
      << "an off-screen putpixel writes nothing";
}

TEST_F(GfxTest, BarFillsBothCornersInAnyOrderClippedToTheScreen) {
  struct Case {
    int l, t, r, b;
  } cases[] = {
      {10, 20, 30, 40},
      {30, 20, 10, 40},
      {10, 40, 30, 20},
      {30, 40, 10, 20},
      {5, 5, 5, 5},
      {-10, -10, 3, 4},
      {630, 470, 700, 900},
      {-5, 100, 650, 101},
      {100, -5, 101, 490},
      {639, 479, 639, 479},
      {-50, -50, -1, -1},
      {640, 0, 700, 479},
      {0, 480, 639, 999},
      {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
      {INT_MAX, 0, INT_MAX - 5, 10},
      {INT_MIN, 0, -1, 479},
  };
  for (const Case& c : cases) {
    Clear();
    g.setfillstyle(SOLID_FILL, 9);
    // A position away from the origin, to show that bar neither uses nor moves it.
    g.moveto(77, 88);
    g.bar(c.l, c.t, c.r, c.b);
    const long long x0 = std::min(c.l, c.r), x1 = std::max(c.l, c.r);
    const long long y0 = std::min(c.t, c.b), y1 = std::max(c.t, c.b);
    int wrong = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        // Both corners are inclusive, so {5, 5, 5, 5} is one pixel. Clipping follows from looping
        // over screen pixels only: {630, 470, 700, 900} leaves the 10 x 10 block in the bottom
        // right corner.
        const bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
        // Counts missing and stray pixels alike, giving one failure per case instead of one per
        // pixel.
        wrong += g.getpixel(x, y) != (inside ? 9 : 0);
      }
    EXPECT_EQ(wrong, 0) << c.l << "," << c.t << "," << c.r << "," << c.b;
    EXPECT_EQ(g.getx(), 77);
    EXPECT_EQ(g.gety(), 88);
  }
}

TEST_F(GfxTest, EmptyFillPatternFillsInTheBackgroundColour) {
  g.screen().pixel.fill(5);
  // Pattern 0 ignores the fill colour 9 but still paints, so the 5s under the bar turn to 0.
  g.setfillstyle(0, 9);
  g.bar(0, 0, 1, 1);
  EXPECT_EQ(g.getpixel(1, 1), 0);
  EXPECT_EQ(g.getpixel(2, 2), 5);
}

TEST_F(GfxTest, ImagesizeCountsTheHeaderAndOneBytePerPixel) {
  // Corners are inclusive and may be swapped: 0 to 11 is 12 pixels, so 12 * 12 = 144 plus a 4-byte
  // header. A width of 65535 still fits the header's two bytes, 65536 does not and gives 0. The
  // last size, 4294836229, still fits 32 unsigned bits.
  struct Case {
    int l, t, r, b;
    unsigned size;
  } cases[] = {
      {0, 0, 11, 11, 4 + 144},
      {11, 11, 0, 0, 4 + 144},
      {7, 7, 7, 7, 4 + 1},
      {0, 0, 639, 479, 4 + 640 * 480},  // far above 0xFFFF: the real size
      {-100, -100, -1, 0, 4 + 100 * 101},
      {0, 0, 65534, 0, 4 + 65535},
      {0, 0, 65535, 0, 0},  // wider than the header can describe
      {0, INT_MIN, 0, INT_MAX, 0},
      {0, 0, 65534, 65534, 4u + 65535u * 65535u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(g.imagesize(c.l, c.t, c.r, c.b), c.size) << c.l << "," << c.t << "," << c.r << "," << c.b;
  }
}

TEST_F(GfxTest, GetimageFillsExactlyImagesizeBytesWithOffScreenPixelsAsZero) {
  Pattern();
  struct Case {
    int l, t, r, b;
  } cases[] = {{0, 0, 11, 11},     {11, 11, 0, 0},   {-3, -2, 4, 5},  {630, 470, 645, 490},
               {700, 10, 710, 20}, {5, 478, 9, 500}, {0, 0, 639, 479}};
  for (const Case& c : cases) {
    const unsigned size = g.imagesize(c.l, c.t, c.r, c.b);
    // 0xAB is no colour, so it marks both a byte inside the image that was never written and, in
    // the 16 spare bytes, a write past the end.
    std::vector<std::uint8_t> buf(size + 16, 0xAB);
    g.getimage(c.l, c.t, c.r, c.b, buf.data());
    const int x0 = std::min(c.l, c.r), y0 = std::min(c.t, c.b);
    const int w = std::max(c.l, c.r) - x0 + 1, h = std::max(c.t, c.b) - y0 + 1;
    // Width and height are stored low byte first: 640 is 0x80, 0x02.
    EXPECT_EQ(buf[0] | buf[1] << 8, w);
    EXPECT_EQ(buf[2] | buf[3] << 8, h);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Off-screen pixels keep their place in the image as zeros. {630, 470, 645, 490} is 16 x
        // 21, but only its first 10 columns and 10 rows hold screen pixels.
        const bool on = Screen::on(x0 + x, y0 + y);
        wrong += buf[4 + y * w + x] != (on ? PatternAt(x0 + x, y0 + y) : 0);
      }
    EXPECT_EQ(wrong, 0) << c.l << "," << c.t;
    EXPECT_TRUE(std::all_of(buf.begin() + size, buf.end(), [](std::uint8_t b) { return b == 0xAB; }))
        << "wrote past imagesize bytes";
  }
}

TEST_F(GfxTest, PutimageCopiesBackWithItsTopLeftAtThePointClipped) {
  Pattern();
  const int w = 12, h = 9;
  std::vector<std::uint8_t> image(g.imagesize(100, 50, 100 + w - 1, 50 + h - 1));
  // Captured once, before the loop wipes the pattern from the screen.
  g.getimage(100, 50, 100 + w - 1, 50 + h - 1, image.data());
  // The image is 12 wide, so x = -11 leaves just its last column visible and x = -12 nothing.
  const Pixel at[] = {{300, 200}, {0, 0},   {-5, -4}, {634, 475},         {-11, 100},        {639, 479},
                      {-12, 0},   {640, 0}, {0, 480}, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}};
  for (const Pixel& p : at) {
    g.screen().pixel.fill(0);
    g.putimage(p.x, p.y, image.data(), COPY_PUT);
    int wrong = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        // Widened before subtracting, since x - INT_MIN does not fit an int.
        const long long ix = static_cast<long long>(x) - p.x, iy = static_cast<long long>(y) - p.y;
        const bool inside = ix >= 0 && ix < w && iy >= 0 && iy < h;
        wrong += g.getpixel(x, y) != (inside ? PatternAt(100 + static_cast<int>(ix), 50 + static_cast<int>(iy)) : 0);
      }
    EXPECT_EQ(wrong, 0) << p.x << "," << p.y;
  }
}

TEST_F(GfxTest, ImageCallsWithoutABufferDoNothing) {
  Pattern();
  const Screen before = g.screen();
  g.getimage(0, 0, 11, 11, nullptr);
  g.putimage(0, 0, nullptr, COPY_PUT);
  EXPECT_EQ(g.screen().pixel, before.pixel);

  std::uint8_t untouched[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // The width would be 70001, so even a single row would overrun these eight bytes.
  g.getimage(0, 0, 70000, 0, untouched);  // imagesize 0: nothing to capture
  EXPECT_EQ(untouched[0], 1);
  EXPECT_EQ(untouched[7], 8);
}

}  // namespace
}  // namespace quorblet
