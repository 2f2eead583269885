// Mouse presses: which item a press falls on, the pressed and released
// looks while it lasts, and what the engine does with the outcome.
#include "dialog_fixture.h"
#include "toolkit/bevel.h"
#include "toolkit/glyphs.h"

namespace quorblet {
namespace {

using Rows = std::vector<std::string>;

constexpr int kIdle = 1;

// Dialog at (100, 80). Screen boxes: button (120, 100) 60 x 20, check box
// (120, 140) 60 x 14, radio (120, 170) 60 x 16, kind 7 (250, 100) 40 x 20,
// field (120, 200) 100 x 14; a ridge around the button and the check box.
class Press : public testing::DialogTest {
 protected:
  // The buffer must be declared before the items: members are initialised in order of declaration,
  // and the text field takes its pointer from here.
  testing::Buffer buffer{"abc", 10};
  // Results are indices into this list, so the order matters: OK is 1, the check box 2, the radio
  // button 3, the text field 6 and No 7. The label takes index 0, which as a result means nothing
  // was hit.
  std::vector<_dialogitem> items = {
      ItemDef{.type = kLabel, .x = 20, .y = 4, .w = 100, .h = 10, .text = "Title"},
      ItemDef{.type = kPushButton, .x = 20, .y = 20, .w = 60, .h = 20, .text = "OK"},
      ItemDef{.type = kCheckBox, .x = 20, .y = 60, .w = 60, .h = 14, .text = "Grid"},
      ItemDef{.type = kRadioButton, .x = 20, .y = 90, .w = 60, .h = 16, .text = "Fast", .group = 1},
      ItemDef{.type = kRidge, .x = 10, .y = 10, .w = 200, .h = 80},
      ItemDef{.type = 7, .x = 150, .y = 20, .w = 40, .h = 20, .text = "Seven"},
      ItemDef{.type = kTextField, .x = 20, .y = 120, .w = 100, .h = 14, .input = buffer.get(), .group = 10},
      ItemDef{.type = kPushButton, .x = 120, .y = 150, .w = 60, .h = 20, .text = "No"},
  };
  // The pointers refer into items and stay valid only while that vector is neither resized nor
  // destroyed.
  std::vector<DialogItem> ptrs() {
    std::vector<DialogItem> p;
    for (_dialogitem& i : items) p.push_back(&i);
    return p;
  }
  // A press at `down` (buttons `b`), released with every button up at `up`.
  void Script(PointerState down, PointerState up) {
    backend.push_pointer({down, {up.x, up.y, 0}});
    // The release is given twice, as the pointer's next reading and as the driver's record of the
    // last left release.
    backend.set_last_left_release({up.x, up.y, 0});
  }
};

TEST_F(Press, ReadMouseReportsTheItemAndWhereTheReleaseFell) {
  // A push button answers its index when released on it and the negated index when released
  // elsewhere. Its border does not count: x = 120 and y = 120 both miss. A check box is also hit
  // over its label, as at x = 175, well right of the 10 pixel box. The label, the ridge and kind 7
  // give 0.
  struct Case {
    const char* what;
    PointerState down;
    PointerState up;
    int result;
  } cases[] = {
      {"no button", {150, 110, 0}, {150, 110, 0}, 0},
      {"button, released on it", {150, 110, 1}, {150, 110, 0}, 1},
      {"button, released beside it", {150, 110, 1}, {300, 300, 0}, -1},
      {"right button only", {150, 110, 2}, {150, 110, 0}, 0},
      {"both buttons", {150, 110, 3}, {150, 110, 0}, 1},
      {"the button's left border", {120, 110, 1}, {150, 110, 0}, 0},
      {"the button's bottom border", {150, 120, 1}, {150, 110, 0}, 0},
      {"check box hit area", {175, 150, 1}, {175, 150, 0}, 2},
      {"radio button", {125, 175, 1}, {125, 175, 0}, 3},
      {"text field", {130, 205, 1}, {130, 205, 0}, 6},
      {"the label", {125, 88, 1}, {125, 88, 0}, 0},
      {"the ridge's line", {150, 90, 1}, {150, 90, 0}, 0},
      {"inside the ridge, on nothing", {200, 150, 1}, {200, 150, 0}, 0},
      {"an item of kind 7", {260, 110, 1}, {260, 110, 0}, 0},
  };
  for (const Case& c : cases) {
    // Each case gets its own machine, so unread pointer states and the recorded release cannot
    // carry over to the next.
    HeadlessBackend b;
    Machine mm(b);
    int driver = 9, mode = 2;
    mm.gfx.initgraph(&driver, &mode, "");
    mouseHI(mm);
    b.push_pointer({c.down, {c.up.x, c.up.y, 0}});
    b.set_last_left_release({c.up.x, c.up.y, 0});
    std::vector<DialogItem> d = ptrs();
    EXPECT_EQ(ReadMouse(mm, d.data(), 100, 80, static_cast<int>(d.size()), 1, 1), c.result) << c.what;
    // The hide counter must be back at 0 whichever way the call ends, also when nothing was hit.
    EXPECT_EQ(mm.mouse.hide_counter(), 0) << c.what;
  }
}

TEST_F(Press, ThePressedLookFollowsThePointerInAndOut) {
  std::vector<DialogItem> d = ptrs();
  Fill(7);
  // ReadMouse is called here without the engine, so the white box it draws into has to be painted
  // by hand first.
  Depth(m, 120, 140, 10, 10, 0, 1, 15);
  // The pointer presses on the label, leaves with the button held, comes back and lets go, one
  // reading for each step.
  backend.push_pointer({{175, 150, 1}, {300, 300, 1}, {175, 150, 1}, {175, 150, 0}});
  backend.set_last_left_release({175, 150, 0});
  backend.record_pointer = true;
  EXPECT_EQ(ReadMouse(m, d.data(), 100, 80, static_cast<int>(d.size()), 1, 1), 2);
  backend.record_pointer = false;
  // A screen is recorded at each reading, before that reading takes effect, so seen[1] shows the
  // result of the press in reading 0. The assertion also guards the indices used below.
  ASSERT_EQ(backend.seen.size(), 4u);
  // The box inside as white (F) and the thin cross of a pressed box.
  const Rows pressed = {"FFFFFFFFF", "FFFFFFFFC", "FCCFFFFCF", "FFFCFFCFF", "FFFFCCFFF",
                        "FFFFCCFFF", "FFFCFCFFF", "FFCFFFCFF", "FCFFFFFCF"};
  const Rows released(9, "FFFFFFFFF");
  // Reads the 9 by 9 pixels within the box's outline as hexadecimal colour digits, so white is F.
  auto inside = [](const Screen& s) {
    Rows rows;
    for (int y = 141; y <= 149; ++y) {
      std::string r;
      for (int x = 121; x <= 129; ++x) r += "0123456789ABCDEF"[s.at(x, y)];
      rows.push_back(r);
    }
    return rows;
  };
  EXPECT_EQ(inside(backend.seen[1]), pressed) << "after the press";
  EXPECT_EQ(inside(backend.seen[2]), released) << "after moving out";
  EXPECT_EQ(inside(backend.seen[3]), pressed) << "after moving back in";
  // ReadMouse itself leaves the box without a mark after the release.
  EXPECT_EQ(inside(m.gfx.screen()), released) << "after the release";
}

TEST_F(Press, AButtonReleasedOnItEndsTheDialog) {
  Script({150, 110, 1}, {150, 110, 0});
  // The result is the button's index, and ran_out stays false because the press ended the dialog,
  // not the end of the keys.
  EXPECT_EQ(Run(items, {kIdle}), 1);
  EXPECT_FALSE(ran_out);
}

TEST_F(Press, AButtonReleasedBesideItTakesTheFocusAndTheFrame) {
  // The second button (220, 230) 60 x 20, pressed and released beside it.
  Script({250, 240, 1}, {300, 300, 0});
  EXPECT_EQ(Run(items, {kIdle}), 0);
  ASSERT_TRUE(ran_out);
  // The frame lies just outside the button, so its pixel next to the corner (220, 230) is at (219,
  // 229). For the default button at (120, 100) it is (119, 99).
  EXPECT_EQ(open.at(219, 229), 0) << "the frame stands on the pressed button";
  EXPECT_EQ(open.at(119, 99), 7) << "and no longer on the default one";
  // The focus stayed there: Enter presses that button.
  backend.push_pointer({{250, 240, 1}, {250, 240, 0}});
  backend.set_last_left_release({300, 300, 0});
  // Key 13 is Enter. The result 7 is the index of No; had the focus gone back to the default
  // button it would be 1.
  EXPECT_EQ(Run(items, {kIdle, 13}), 7);
}

TEST_F(Press, ACheckedBoxShowsTheMarkAtReleaseThenTheToggleClearsIt) {
  // The box starts checked, so the click has to end with it cleared.
  items[2].setto = 1;
  Script({175, 150, 1}, {175, 150, 0});
  Run(items, {kIdle});
  ASSERT_TRUE(ran_out);
  EXPECT_EQ(items[2].setto, 0);
  int white = 0;
  for (int y = 141; y <= 149; ++y)
    for (int x = 121; x <= 129; ++x) white += open.at(x, y) == 15;
  // All 9 * 9 = 81 inner pixels are white again, so neither the full mark nor the pressed cross is
  // left behind.
  EXPECT_EQ(white, 81);
}

TEST_F(Press, APressOnAnItemAtIndexZeroLeavesTheFocusWhereItWas) {
  // There is no label in front this time, so a check box gets index 0, the same value ReadMouse
  // gives when nothing was hit.
  std::vector<_dialogitem> checks = {
      ItemDef{.type = kCheckBox, .x = 20, .y = 20, .w = 60, .h = 14, .text = "Zero"},
      ItemDef{.type = kCheckBox, .x = 20, .y = 50, .w = 60, .h = 14, .text = "One"},
  };
  Script({130, 110, 1}, {130, 110, 0});
  // Key 32 is Space, sent after the press to show which item holds the focus.
  Run(checks, {kIdle, 32});
  EXPECT_EQ(checks[0].setto, 0) << "the press on item 0 activates nothing";
  EXPECT_EQ(checks[1].setto, 1) << "Space still acts on the focused item 1";
}

TEST_F(Press, APressOnTheFocusedFieldSelectsItsTextAgain) {
  testing::Buffer text("abc", 10);
  std::vector<_dialogitem> one = {
      ItemDef{.type = kLabel, .x = 20, .y = 4, .text = "Name"},
      ItemDef{.type = kTextField, .x = 20, .y = 20, .w = 100, .h = 14, .input = text.get(), .group = 10},
  };
  // End releases the selection; the press in the next iteration enters
  // the field afresh with its whole text selected.
  backend.push_pointer({{0, 0, 0}, {130, 105, 1}, {130, 105, 0}});
  backend.set_last_left_release({130, 105, 0});
  // Key 335 is End. The idle key after it gives the dialog another iteration, in which the press
  // is read.
  Run(one, {335, kIdle});
  ASSERT_TRUE(ran_out);
  // The field's corner is (120, 100), so (122, 102) is the first pixel of its first cell. It is 0
  // only while the text is highlighted.
  EXPECT_EQ(open.at(122, 102), 0) << "highlighted again";
  EXPECT_STREQ(text.get(), "abc");
}

}  // namespace
}  // namespace quorblet
