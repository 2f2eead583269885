// Push buttons at rest and pressed.
#include "toolkit/button.h"
#include "toolkit/bevel.h"
#include "toolkit/mouse.h"
#include "toolkit_fixture.h"

namespace quorblet {
namespace {

// Checks push buttons by painting each one and comparing the whole screen with the same button
// built by hand from Depth and a centred caption. The item's position is relative to the origin
// passed to the painter, so (20, 30) at (100, 50) lands on (120, 80), the place fixed in the
// hand-drawn version. Both drawings share one machine, so the expected screen is copied first and
// the background refilled before the painter runs.
class Buttons : public testing::ToolkitTest {
 protected:
  // The button drawn by hand: the bevel, then the caption centred on (cx, cy).
  Screen Expected(int type, int cx, int cy, const char* caption) {
    Fill(1);
    // Depth draws its rings in the line style in force, so the reference has to set solid lines
    // itself.
    m.gfx.setlinestyle(SOLID_LINE, 1, 1);
    Depth(m, 120, 80, 41, 15, type, 2, 7);
    m.gfx.setcolor(8);
    m.gfx.settextjustify(CENTER_TEXT, CENTER_TEXT);
    m.gfx.moveto(cx, cy);
    m.gfx.outtext(caption);
    return m.gfx.screen();
  }
  _dialogitem item = ItemDef{.type = kPushButton, .x = 20, .y = 30, .w = 41, .h = 15, .text = "Go"};
};

TEST_F(Buttons, RestingAndPressedBoxAndCaption) {
  struct Case {
    void (*paint)(Machine&, DialogItem, int, int);
    int type, cx, cy;
  } cases[] = {{Button, 1, 140, 88}, {PushButton, 0, 141, 89}};
  // At rest the caption is centred on 120 + 41 / 2 = 140 and row 88; pressed, it moves one pixel
  // right and down.
  for (const Case& c : cases) {
    const Screen want = Expected(c.type, c.cx, c.cy, "Go");
    Fill(1);
    m.gfx.setlinestyle(DOTTED_LINE, 1, 1);  // the bevel is solid whatever is in force
    c.paint(m, &item, 100, 50);
    EXPECT_EQ(Changed(want), 0) << "type " << c.type;
    EXPECT_EQ(Count(120, 80, 161, 95, 1), 0) << "the box covers (120, 80) to (161, 95)";
    EXPECT_EQ(px(119, 80), 1);
    EXPECT_EQ(px(162, 95), 1);
    EXPECT_EQ(px(120, 96), 1);
    // What it leaves behind.
    EXPECT_EQ(m.gfx.line_style(), SOLID_LINE);
    EXPECT_EQ(m.gfx.getcolor(), 8);
    EXPECT_EQ(m.gfx.text_horiz(), CENTER_TEXT);
    EXPECT_EQ(m.gfx.text_vert(), CENTER_TEXT);
    EXPECT_EQ(m.gfx.fill_color(), 7);
    EXPECT_EQ(m.gfx.getx(), c.cx);
    EXPECT_EQ(m.gfx.gety(), c.cy);
  }
}

// Releasing a button repaints over the pressed one, so the new box must cover the old caption
// completely.
TEST_F(Buttons, RestingOverPressedLeavesNoTraceOfTheShiftedCaption) {
  const Screen want = Expected(1, 140, 88, "Go");
  Fill(1);
  PushButton(m, &item, 100, 50);
  Button(m, &item, 100, 50);
  EXPECT_EQ(Changed(want), 0);
}

TEST_F(Buttons, AnEmptyCaptionDrawsTheBoxAlone) {
  char empty[] = "";
  item.input = empty;
  Fill(1);
  Depth(m, 120, 80, 41, 15, 1, 2, 7);
  const Screen want = m.gfx.screen();
  Fill(1);
  Button(m, &item, 100, 50);
  EXPECT_EQ(Changed(want), 0);
}

TEST_F(Buttons, ALongCaptionSpillsBeyondTheBox) {
  // The 14 characters at 8 pixels each take 112, far more than the box's 42, and text is not
  // clipped. Centring makes it spill on both sides.
  item.input = const_cast<char*>("Cancel the lot");
  Fill(1);
  Button(m, &item, 100, 50);
  EXPECT_GT(Count(0, 80, 119, 95, 8), 0) << "left of the box";
  EXPECT_GT(Count(162, 80, 639, 95, 8), 0) << "right of the box";
}

TEST_F(Buttons, TheCursorIsShownAgainOnce) {
  mouseHI(m);
  Button(m, &item, 0, 0);
  PushButton(m, &item, 0, 0);
  EXPECT_EQ(hidden(), 0);
}

}  // namespace
}  // namespace quorblet
