// Text-field painters, focus marks and the default-button frame.
#include <cstring>

#include "toolkit/bevel.h"
#include "toolkit/field.h"
#include "toolkit/mouse.h"
#include "toolkit_fixture.h"

namespace quorblet {
namespace {

using Rows = std::vector<std::string>;

// A field at item (10, 20) in a dialog at (100, 50): its corner (110, 70).
class Fields : public testing::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    // The field's input points at this array, so refilling it here gives each test the same four
    // characters, whatever an earlier one wrote.
    std::strcpy(text, "abcd");
  }
  // Text as the library draws it, left and top, at (x, y) in colour c.
  void Text(int x, int y, int c, const char* s) {
    m.gfx.settextjustify(LEFT_TEXT, TOP_TEXT);
    m.gfx.setcolor(c);
    m.gfx.moveto(x, y);
    m.gfx.outtext(s);
  }
  void Bar(int l, int t, int r, int b, int c) {
    m.gfx.setfillstyle(SOLID_FILL, c);
    m.gfx.bar(l, t, r, b);
  }
  char text[12];
  _dialogitem field = ItemDef{.type = kTextField, .x = 10, .y = 20, .w = 120, .h = 14, .input = text, .group = 10};
};

TEST_F(Fields, WriteDrawsOneCell) {
  // Only the low byte of the code counts, so Q + 256 draws a plain Q. Code 0 and a space leave a
  // bare grey cell.
  struct Case {
    int c;
    const char* shown;
  } cases[] = {{'Q', "Q"}, {'Q' + 256, "Q"}, {' ', ""}, {0, ""}};
  for (const Case& c : cases) {
    Fill(1);
    // Cell n starts at the field's corner plus 2 plus 8n, so cell 2 begins at 110 + 2 + 16 = 128.
    // It is 8 pixels wide and 10 high, with the character one pixel in from its left and top.
    Bar(128, 72, 135, 81, 7);
    Text(129, 73, 8, c.shown);
    const Screen want = m.gfx.screen();
    // Both drawings must start from the same background, or Changed would count the difference in
    // background as well.
    Fill(1);
    m.gfx.settextjustify(LEFT_TEXT, TOP_TEXT);
    Write(m, c.c, &field, 2, 100, 50);
    EXPECT_EQ(Changed(want), 0) << c.c;
    EXPECT_EQ(m.gfx.fill_color(), 7);
    EXPECT_EQ(m.gfx.getcolor(), 8);
  }
}

TEST_F(Fields, TheCaretStandsInTheLeftColumnOfItsCell) {
  Fill(7);
  m.gfx.setlinestyle(DOTTED_LINE, 1, 1);
  Display_Cursor(m, &field, 3, 100, 50);
  // Cell 3 starts at 112 + 24 = 136. This count and the whole-screen count below are both 10, so
  // every caret pixel lies in that column and none elsewhere.
  EXPECT_EQ(Count(136, 72, 136, 81, 10), 10) << "solid whatever was in force";
  EXPECT_EQ(Count(0, 0, 639, 479, 10), 10);
  EXPECT_EQ(m.gfx.line_style(), SOLID_LINE);
  UnDisplay_Cursor(m, &field, 3, 100, 50);
  // The caret is erased by drawing over it in colour 7, which restores the screen only because the
  // background here is also 7.
  EXPECT_EQ(Count(0, 0, 639, 479, 7), 640 * 480);
  EXPECT_EQ(m.gfx.getcolor(), 7);
  // Erasing uses the line style in force: dotted leaves dots of caret.
  Display_Cursor(m, &field, 3, 100, 50);
  m.gfx.setlinestyle(DOTTED_LINE, 1, 1);
  UnDisplay_Cursor(m, &field, 3, 100, 50);
  EXPECT_GT(Count(136, 72, 136, 81, 10), 0);
  EXPECT_LT(Count(136, 72, 136, 81, 10), 10);
}

TEST_F(Fields, DisplayToEndRedrawsFromTheCaretOn) {
  // The text has four characters: from 0 redraws four cells, from 2 redraws two, 4 is just past
  // the last character and 9 is far beyond it, so those two draw nothing.
  for (int from : {0, 2, 4, 9}) {
    Fill(4);
    const Screen red = m.gfx.screen();
    DisplayToEnd(m, &field, 100, 50, from);
    const int cells = from < 4 ? 4 - from : 0;
    EXPECT_EQ(Changed(red) > 0, cells > 0) << from;
    // Everything left of the starting cell stays red. With from = 2 that is x 110 to 127, 18
    // columns of 10 rows, or 180 pixels.
    EXPECT_EQ(Count(110, 72, 110 + 8 * from + 1, 81, 4), 10 * (8 * from + 2)) << from;
    // The cells from the start to the end of the text hold no red any more: x 128 to 143 for from
    // = 2. For 4 and 9 the range is reversed and holds nothing.
    EXPECT_EQ(Count(110 + 8 * from + 2, 72, 110 + 8 * 4 + 1, 81, 4), 0) << from;
    // Nothing is drawn right of the text: columns 144 to 639 over 41 rows, 496 * 41 = 20336
    // pixels, stay red.
    EXPECT_EQ(Count(110 + 8 * 4 + 2, 60, 639, 100, 4), (639 - 144 + 1) * 41) << from;
  }
  // Starting at the end of the text leaves nothing to draw, but the hide and show of the cursor
  // must still balance on that path.
  mouseHI(m);
  DisplayToEnd(m, &field, 100, 50, 4);
  EXPECT_EQ(hidden(), 0);
}

TEST_F(Fields, DisplayFieldAndRePrintField) {
  for (int style : {0, 1}) {
    field.style = style;
    Fill(1);
    // The expected picture is built from the bevel and the text, which starts 3 pixels inside the
    // corner at (110, 70).
    Depth(m, 110, 70, 120, 14, style, 1, 7);
    Text(113, 73, 8, "abcd");
    const Screen want = m.gfx.screen();
    Fill(1);
    Display_Field(m, &field, 100, 50);
    EXPECT_EQ(Changed(want), 0) << style;
    EXPECT_EQ(m.gfx.text_horiz(), LEFT_TEXT);
    EXPECT_EQ(m.gfx.text_vert(), TOP_TEXT);
    EXPECT_EQ(m.gfx.getcolor(), 8);
    EXPECT_EQ(m.gfx.fill_color(), 7);
    // The highlight and a caret inside vanish when the inside is redrawn.
    Focus(m, &field, 1, 100, 50);
    Display_Cursor(m, &field, 2, 100, 50);
    // Centred text would land away from (113, 73), so the picture matches only if RePrintField
    // sets left and top itself.
    m.gfx.settextjustify(CENTER_TEXT, CENTER_TEXT);
    RePrintField(m, &field, 100, 50);
    EXPECT_EQ(Changed(want), 0) << style;
  }
}

TEST_F(Fields, ALongTextRunsPastTheBox) {
  std::strcpy(text, "abcdefghijklmnop");
  field.w = 60;
  Fill(1);
  Display_Field(m, &field, 100, 50);
  EXPECT_GT(Count(171, 73, 639, 80, 8), 0);
}

TEST_F(Fields, FocusOfATextFieldIsItsTextSelected) {
  Fill(7);
  // The highlight runs one column past the four cells: x 112 to 144 inclusive is 4 * 8 + 1 = 33
  // columns.
  Bar(112, 72, 112 + 32, 81, 0);
  Text(113, 73, 15, "abcd");
  const Screen marked = m.gfx.screen();
  Fill(7);
  Display_Field(m, &field, 100, 50);
  const Screen plain = m.gfx.screen();
  Focus(m, &field, 1, 100, 50);
  // Each of the 330 pixels is either highlight (0) or selected text (15), so no grey shows
  // through.
  EXPECT_EQ(Count(112, 72, 144, 81, 0) + Count(112, 72, 144, 81, 15), 33 * 10);
  // Only the highlight's rectangle is compared, because the expected picture was drawn without the
  // field's bevel.
  for (int y = 72; y <= 81; ++y)
    for (int x = 112; x <= 144; ++x) ASSERT_EQ(px(x, y), marked.at(x, y)) << x << "," << y;
  EXPECT_EQ(m.gfx.fill_color(), 0);
  EXPECT_EQ(m.gfx.line_style(), DOTTED_LINE);
  Focus(m, &field, 0, 100, 50);
  EXPECT_EQ(Changed(plain), 0);
  EXPECT_EQ(m.gfx.getcolor(), 8);
  EXPECT_EQ(m.gfx.fill_color(), 7);
}

TEST_F(Fields, FocusOfAnEmptyFieldTouchesOnlyACaretAtZero) {
  text[0] = '\0';
  // On red, the grey that removes a caret can be counted; on a grey background it would not show.
  Fill(4);
  const Screen red = m.gfx.screen();
  Focus(m, &field, 1, 100, 50);
  EXPECT_EQ(Changed(red), 0);
  Focus(m, &field, 0, 100, 50);
  // Taking the focus away erases a caret at cell 0 even if none was drawn: one column of 10 pixels
  // at x = 112 turns grey.
  EXPECT_EQ(Changed(red), 10);
  EXPECT_EQ(Count(112, 72, 112, 81, 7), 10);
}

TEST_F(Fields, FocusOnLabelsAndRidgesDrawsNothingButSetsTheDottedLine) {
  for (int type : {kLabel, kRidge, 7}) {
    for (int a : {0, 1}) {
      _dialogitem item = ItemDef{.type = type, .x = 10, .y = 20, .w = 60, .h = 20, .text = "Label"};
      Fill(4);
      const Screen red = m.gfx.screen();
      Focus(m, &item, a, 100, 50);
      EXPECT_EQ(Changed(red), 0);
      EXPECT_EQ(m.gfx.line_style(), DOTTED_LINE);
      // The colour follows the argument even for kinds that draw nothing: 7, the erasing colour,
      // for 0, and 8 for 1.
      EXPECT_EQ(m.gfx.getcolor(), a == 0 ? 7 : 8);
    }
  }
}

TEST_F(Fields, FocusOfOptionsIsADottedRectangleAroundTheLabel) {
  struct Case {
    int type, dy;
  } cases[] = {{kCheckBox, 6}, {kRadioButton, 8}};
  for (const Case& c : cases) {
    _dialogitem item = ItemDef{.type = c.type, .x = 10, .y = 20, .w = 60, .h = 14, .text = "Label"};
    Fill(7);
    Focus(m, &item, 1, 100, 50);
    // For the check box, ly is 76 and the rectangle covers x 125 to 169 and y 69 to 81: five
    // letters of 8 pixels plus a margin of 4.
    const int lx = 125, ly = 70 + c.dy, right = lx + 8 * 5 + 4;
    const int marked = Count(0, 0, 639, 479, 8);
    EXPECT_GT(marked, 0);
    // Focus does not draw the label, so every pixel of colour 8 belongs to the mark, and matching
    // the whole-screen count rules out strays.
    EXPECT_EQ(Count(lx, ly - 7, right, ly + 5, 8), marked) << "all on the rectangle";
    EXPECT_EQ(Count(lx + 1, ly - 6, right - 1, ly + 4, 8), 0) << "none inside it";
    EXPECT_GT(Count(lx, ly - 7, right, ly - 7, 8), 0) << "top edge";
    EXPECT_GT(Count(lx, ly + 5, right, ly + 5, 8), 0) << "bottom edge";
    EXPECT_GT(Count(right, ly - 7, right, ly + 5, 8), 0) << "right edge";
    Focus(m, &item, 0, 100, 50);
    EXPECT_EQ(Count(0, 0, 639, 479, 7), 640 * 480) << "removed in the background colour";
  }
}

TEST_F(Fields, FocusOfAPushButtonFollowsItsCaptionAndCarriesTheFrame) {
  _dialogitem ok = ItemDef{.type = kPushButton, .w = 60, .h = 20, .text = "OK"};
  // Button corner (100, 50): caption centre (130, 61), half width e = 10.
  for (int a : {1, 2}) {
    Fill(7);
    Focus(m, &ok, a, 100, 50);
    // With 2 the mark sits one pixel right and down, following the caption of a pressed button.
    const int s = a == 2 ? 1 : 0;
    const int left = 120 + s, top = 54 + s, right = 140 + s, bottom = 66 + s;
    EXPECT_EQ(Count(left, top, right, bottom, 8), Count(0, 0, 639, 479, 8)) << a;
    EXPECT_GT(Count(left, top, right, top, 8), 0) << a;
    EXPECT_GT(Count(left, bottom, right, bottom, 8), 0) << a;
    EXPECT_GT(Count(left, top, left, bottom, 8), 0) << a;
    EXPECT_EQ(Count(left + 1, top + 1, right - 1, bottom - 1, 8), 0) << a;
    // The default-button frame is there too, and its settings remain.
    EXPECT_EQ(Count(98, 48, 162, 72, 0), (2 * (63 + 23) - 4) + 2 * 63 + 2 * 23) << a;
    EXPECT_EQ(m.gfx.line_style(), SOLID_LINE);
    EXPECT_EQ(m.gfx.getcolor(), 0);
  }
  Focus(m, &ok, 0, 100, 50);
  EXPECT_EQ(Count(0, 0, 639, 479, 0), 0) << "the frame went with the mark";
}

TEST_F(Fields, EKeyDrawsARoundedTwoPixelFrameAndErasesIt) {
  Fill(1);
  EKey(m, 10, 10, 4, 3, 1);
  EXPECT_EQ(Picture(8, 8, 9, 8, 1), (Rows{".0000000.", "000000000", "00.....00", "00.....00", "00.....00", "00.....00",
                                          "000000000", ".0000000."}));
  // The inner ring is 7 by 6, 2 * (7 + 6) - 4 = 22 pixels, and the outer sides without corners add
  // 7 + 7 + 6 + 6 = 26.
  EXPECT_EQ(Count(0, 0, 639, 479, 0), 48);
  EXPECT_EQ(m.gfx.line_style(), SOLID_LINE);
  EKey(m, 10, 10, 4, 3, 0);
  EXPECT_EQ(Count(0, 0, 639, 479, 0), 0);
  // Erasing paints the same 48 pixels in colour 7; it does not bring back the blue that was there
  // before.
  EXPECT_EQ(Count(0, 0, 639, 479, 7), 48);
  EXPECT_EQ(m.gfx.getcolor(), 7);
}

TEST_F(Fields, EveryPainterShowsTheCursorAgain) {
  mouseHI(m);
  Write(m, 'x', &field, 0, 100, 50);
  Display_Cursor(m, &field, 0, 100, 50);
  UnDisplay_Cursor(m, &field, 0, 100, 50);
  DisplayToEnd(m, &field, 100, 50, 0);
  RePrintField(m, &field, 100, 50);
  Display_Field(m, &field, 100, 50);
  for (int a : {0, 1, 2}) Focus(m, &field, a, 100, 50);
  EKey(m, 10, 10, 20, 20, 1);
  // The painters share one nesting counter, so a hide without its show would leave it below 0.
  EXPECT_EQ(hidden(), 0);
}

TEST(FieldRecord, ConstructorCopiesAtMostEightyCharacters) {
  const std::string long_text(100, 'z');
  _fieldJ a(1, 2, 3, 4, 5, 6, 1, long_text.c_str());
  EXPECT_EQ(a.x, 1);
  EXPECT_EQ(a.yl, 4);
  EXPECT_EQ(a.strln, 5);
  EXPECT_EQ(a.maxsl, 6);
  EXPECT_EQ(a.upcs, 1);
  // Reading the array back as a C string also checks that a terminator follows the 80th character.
  EXPECT_EQ(std::string(a.input), std::string(80, 'z'));
  EXPECT_EQ(a.no_col, 0);
  _fieldJ b(0, 0, 0, 0, 0, 0, 0, nullptr);
  EXPECT_STREQ(b.input, "");
}

}  // namespace
}  // namespace quorblet
