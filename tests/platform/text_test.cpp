// Text: the font's glyphs, where outtext puts them for each justification,
// and how it moves the current position.
#include <set>
#include <string>
#include <vector>

#include "gfx_fixture.h"
#include "platform/font.h"

namespace quorblet {
namespace {

using testing::GfxTest;
using testing::Pixel;

TEST(Font, PrintableCharactersHaveDistinctGlyphsThatNeverTouchTheirNeighbours) {
  std::set<Glyph> seen;
  for (int c = 33; c <= 126; ++c) {
    const Glyph& g = glyph(static_cast<char>(c));
    EXPECT_NE(g, Glyph{}) << static_cast<char>(c) << " is blank";
    EXPECT_TRUE(seen.insert(g).second) << static_cast<char>(c) << " repeats a glyph";
    if (c == '_') continue;  // underscores join across the whole cell
    for (std::uint8_t row : g) EXPECT_EQ(row & 0x83, 0) << static_cast<char>(c) << " uses column 0, 6 or 7";
  }
  for (int c : {0, 1, 31, 32, 127, 128, 200, 255}) EXPECT_EQ(glyph(static_cast<char>(c)), Glyph{}) << c;
}

TEST_F(GfxTest, JustificationPlacesTheTextBoxAroundThePosition) {
  // "_|": the underscore fills the cell's bottom row 7, the bar stands in
  // column 3 of the second cell from row 0, so the lit box is 12 x 8.
  struct Case {
    int h, v, left, top;  // the text box's top-left relative to the position
  } cases[] = {
      {LEFT_TEXT, TOP_TEXT, 0, 0},    {LEFT_TEXT, CENTER_TEXT, 0, -4}, {CENTER_TEXT, CENTER_TEXT, -8, -4},
      {CENTER_TEXT, TOP_TEXT, -8, 0}, {LEFT_TEXT, BOTTOM_TEXT, 0, -7}, {RIGHT_TEXT, TOP_TEXT, -16, 0},
  };
  for (const Case& c : cases) {
    Clear();
    g.settextjustify(c.h, c.v);
    g.moveto(200, 100);
    g.outtext("_|");
    const std::vector<Pixel> lit = Lit();
    ASSERT_FALSE(lit.empty());
    int x0 = 9999, y0 = 9999, x1 = -1, y1 = -1;
    for (const Pixel& p : lit) {
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    EXPECT_EQ(x0, 200 + c.left) << c.h << "," << c.v;
    EXPECT_EQ(x1, 200 + c.left + 11) << c.h << "," << c.v;
    EXPECT_EQ(y0, 100 + c.top) << c.h << "," << c.v;
    EXPECT_EQ(y1, 100 + c.top + 7) << c.h << "," << c.v;
    EXPECT_EQ(lit.size(), 8u + 7u);
    EXPECT_EQ(g.getx(), c.h == LEFT_TEXT ? 216 : 200) << "only left text advances";
    EXPECT_EQ(g.gety(), 100);
  }
}

TEST_F(GfxTest, TextDrawsOnlyItsSetPixelsInTheDrawingColour) {
  g.setcolor(4);
  g.moveto(40, 30);
  g.outtext("Qa\x01g");  // a code without a glyph is a blank cell
  const std::vector<Pixel> alone = Lit();
  EXPECT_EQ(g.getx(), 40 + 32);
  for (const Pixel& p : alone) EXPECT_EQ(g.getpixel(p.x, p.y), 4);

  Pattern();
  g.moveto(40, 30);
  g.outtext("Qa\x01g");
  int wrong = 0;
  std::set<std::pair<int, int>> ink;
  for (const Pixel& p : alone) ink.insert({p.x, p.y});
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) wrong += g.getpixel(x, y) != (ink.count({x, y}) ? 4 : PatternAt(x, y));
  EXPECT_EQ(wrong, 0);

  // The cells follow one another: 'g' of the fourth cell is 'g' alone, 24 on.
  Clear();
  g.moveto(40 + 24, 30);
  g.outtext("g");
  for (const Pixel& p : Lit()) EXPECT_TRUE(ink.count({p.x, p.y})) << p.x << "," << p.y;
}

TEST_F(GfxTest, TextAtTheEdgesKeepsItsOnScreenPixels) {
  const std::string text = "Edge_|";
  g.moveto(100, 100);
  g.outtext(text.c_str());
  std::vector<Pixel> ref = Lit();
  const Pixel at[] = {{-20, -3}, {600, 475}, {-47, 200}, {635, -7}, {-48, 0}, {640, 0}, {0, 480}};
  for (const Pixel& p : at) {
    Clear();
    g.moveto(p.x, p.y);
    g.outtext(text.c_str());
    std::vector<Pixel> want;
    for (const Pixel& r : ref) {
      const Pixel q{r.x - 100 + p.x, r.y - 100 + p.y};
      if (Screen::on(q.x, q.y)) want.push_back(q);
    }
    std::vector<Pixel> got = Lit();
    auto order = [](const Pixel& a, const Pixel& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
    std::sort(want.begin(), want.end(), order);
    EXPECT_EQ(got, want) << p.x << "," << p.y;
  }
  Clear();
  g.moveto(INT_MAX - 3, INT_MIN);
  g.outtext(text.c_str());
  EXPECT_TRUE(Lit().empty());
  EXPECT_EQ(g.getx(), INT_MAX) << "the advance stops at the end of int";
}

TEST_F(GfxTest, NullOrEmptyTextDrawsNothingAndStays) {
  g.moveto(50, 60);
  g.outtext(nullptr);
  g.outtext("");
  EXPECT_TRUE(Lit().empty());
  EXPECT_EQ(g.getx(), 50);
  EXPECT_EQ(g.gety(), 60);
}

}  // namespace
}  // namespace quorblet
