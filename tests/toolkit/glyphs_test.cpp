// The check-box and radio pictures, pixel for pixel.
#include "toolkit/glyphs.h"
#include "toolkit/mouse.h"
#include "toolkit_fixture.h"

namespace quorblet {
namespace {

using Rows = std::vector<std::string>;

// The pictures on a blue (1) background, blue shown as '.'.
const Rows kCheck = {
    "..........", ".........C", "..CC....C4", ".C44C..C4C", "..CC4CC4C.",
    "....C44C..", "....C44C..", "...C4C4C..", "..C4C.C4C.", ".C4C...C4C",
};
// Every position painted here is also painted by kCheck, which is why Check can be drawn straight
// over a pressed cross.
const Rows kPushCheck = {
    "..........", "..........", ".........C", "..CC....C.", "....C..C..",
    ".....CC...", ".....CC...", "....C.C...", "...C...C..", "..C.....C.",
};
// Letters and digits are hexadecimal colour numbers. A dot is a pixel the glyph leaves alone,
// including the gap between ring and centre.
const Rows kRadioOn = {
    "..............", "....FFFFF.....", "...F.88888....", "..F.8.....8...", ".F.8..444..8..",
    ".F8..4CCC4..8.", ".F8.4CEEEC4.88", ".F8.4CEEEC4.88", ".F8.4CEEEC4.88", "..8..4CCC4..88",
    "...8..444..8.8", "....8.....8.8.", ".....88888.8..", "......88888...",
};
// The off state paints its centre in 7 instead of skipping it, so drawing it over an on button
// removes the old dot.
const Rows kRadioOff = {
    "..............", "....FFFFF.....", "...F.88888....", "..F.8.....8...", ".F.8..777..8..",
    ".F8..77777..8.", ".F8.7777777.88", ".F8.7777777.88", ".F8.7777777.88", "..8..77777..88",
    "...8..777..8.8", "....8.....8.8.", ".....88888.8..", "......88888...",
};
// A 3 by 3 block of colour 4 replaces the middle of the grey disc. The set of painted positions is
// the same in all three radio pictures.
const Rows kPushRadio = {
    "..............", "....FFFFF.....", "...F.88888....", "..F.8.....8...", ".F.8..777..8..",
    ".F8..77777..8.", ".F8.7744477.88", ".F8.7744477.88", ".F8.7744477.88", "..8..77777..88",
    "...8..777..8.8", "....8.....8.8.", ".....88888.8..", "......88888...",
};

int Listed(const Rows& rows) {
  int n = 0;
  for (const std::string& r : rows)
    for (char c : r) n += c != '.';
  return n;
}

class Glyphs : public testing::ToolkitTest {
 protected:
  // Paints on blue and reads back size x size pixels from the glyph's corner.
  Rows Paint(void (*glyph)(Machine&, int, int), int size) {
    Fill(1);
    glyph(m, 100, 200);
    return Picture(100, 200, size, size, 1);
  }
  void SetUp() override {
    ToolkitTest::SetUp();
    Fill(1);
    // No glyph picture contains colour 1, so each pixel a glyph paints on this screen counts as a
    // change.
    blue_ = m.gfx.screen();
  }
  Screen blue_;
};

TEST_F(Glyphs, EachPictureIsPaintedExactly) {
  struct Case {
    const char* name;
    void (*glyph)(Machine&, int, int);
    const Rows* rows;
    int pixels;
  } cases[] = {
      {"Check", Check, &kCheck, 44},
      {"PushCheck", PushCheck, &kPushCheck, 16},
      {"RadioOn", RadioOn, &kRadioOn, 89},
      {"RadioOff", RadioOff, &kRadioOff, 89},
      {"PushRadio", PushRadio, &kPushRadio, 89},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int size = static_cast<int>(c.rows->size());
    // One row and column more than the picture: nothing beyond it.
    Rows got = Paint(c.glyph, size + 1);
    // The expected rows get an extra blank column and row to match the enlarged area read back.
    Rows want = *c.rows;
    for (std::string& r : want) r += '.';
    want.push_back(std::string(size + 1, '.'));
    EXPECT_EQ(got, want);
    // This checks the table above rather than the glyph, so a mistyped row does not pass
    // unnoticed.
    EXPECT_EQ(Listed(*c.rows), c.pixels);
    // Changed covers the whole screen and so catches strays above or left of the corner, which
    // Paint does not read.
    EXPECT_EQ(Changed(blue_), c.pixels);
  }
}

TEST_F(Glyphs, PicturesLeaveTheDrawingStateAndTheCursorAsTheyWere) {
  mouseHI(m);
  for (void (*glyph)(Machine&, int, int) : {Check, PushCheck, RadioOn, RadioOff, PushRadio}) {
    // Colour, fill and position get values of their own, so a glyph that sets one without
    // restoring it is noticed.
    m.gfx.setcolor(3);
    m.gfx.setfillstyle(1, 5);
    m.gfx.moveto(9, 8);
    glyph(m, 50, 50);
    EXPECT_EQ(m.gfx.getcolor(), 3);
    EXPECT_EQ(m.gfx.fill_color(), 5);
    EXPECT_EQ(m.gfx.getx(), 9);
    EXPECT_EQ(m.gfx.gety(), 8);
    EXPECT_EQ(hidden(), 0);
  }
}

TEST_F(Glyphs, UnCheckWhitensTheInsideOfTheBoxOnly) {
  Fill(1);
  UnCheck(m, 10, 10);
  // The inside is x and y from 11 to 19, 9 * 9 = 81 pixels. The box's outline at 10 is left alone.
  EXPECT_EQ(Count(11, 11, 19, 19, 15), 81);
  EXPECT_EQ(Changed(blue_), 81);
  EXPECT_EQ(m.gfx.fill_pattern(), 1);
  EXPECT_EQ(m.gfx.fill_color(), 15);
}

TEST_F(Glyphs, CheckAndUnCheckOnTheWhiteInside) {
  Fill(1);
  UnCheck(m, 10, 10);
  Check(m, 10, 10);
  Rows want = kCheck;
  // Row 0 and column 0 lie on the outline, outside what UnCheck whitens, so their dots stay blue.
  for (int r = 1; r <= 9; ++r)
    for (int c = 1; c <= 9; ++c)
      if (want[r][c] == '.') want[r][c] = 'F';
  EXPECT_EQ(Picture(10, 10, 10, 10, 1), want);
  UnCheck(m, 10, 10);
  EXPECT_EQ(Count(11, 11, 19, 19, 15), 81);
  // The pressed cross lies within the full one.
  PushCheck(m, 10, 10);
  Check(m, 10, 10);
  EXPECT_EQ(Picture(10, 10, 10, 10, 1), want);
}

TEST_F(Glyphs, AnyRadioOverAnotherLeavesTheNewPicture) {
  void (*radios[])(Machine&, int, int) = {RadioOn, RadioOff, PushRadio};
  const Rows* pictures[] = {&kRadioOn, &kRadioOff, &kPushRadio};
  // All nine pairs are tried, including a picture over itself. They work without clearing because
  // the three cover the same 89 pixels.
  for (int under = 0; under < 3; ++under) {
    for (int over = 0; over < 3; ++over) {
      Fill(1);
      radios[under](m, 30, 30);
      radios[over](m, 30, 30);
      EXPECT_EQ(Picture(30, 30, 14, 14, 1), *pictures[over]) << under << " then " << over;
    }
  }
}

}  // namespace
}  // namespace quorblet
