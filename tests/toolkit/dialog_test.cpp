// The dialog engine driven by scripted keys: focus moves, activation, the
// default button, the panel left black, and lists without a focus stop.
#include <cstring>

#include "dialog_fixture.h"
#include "toolkit/glyphs.h"

namespace quorblet {
namespace {

using testing::Buffer;

constexpr int kTab = 9, kShiftTab = 271, kEnter = 13, kEsc = 27, kSpace = 32;

class Engine : public testing::DialogTest {
 protected:
  Buffer name{"abc", 10};
  std::vector<_dialogitem> form() {
    return {
        ItemDef{.type = kRidge, .x = 8, .y = 8, .w = 283, .h = 183, .style = 1},
        ItemDef{.type = kTextField, .x = 72, .y = 20, .w = 150, .h = 14, .input = name.get(), .group = 10},
        ItemDef{.type = kPushButton, .x = 60, .y = 150, .w = 70, .h = 22, .text = "OK"},
        ItemDef{.type = kPushButton, .x = 170, .y = 150, .w = 70, .h = 22, .text = "Cancel"},
    };
  }
};

TEST_F(Engine, KeysEndTheDialogWithTheButtonTheyActivate) {
  struct Case {
    std::vector<int> keys;
    int result;
  } cases[] = {
      {{kEnter}, 2},              // the default button
      {{kTab, kTab, kSpace}, 3},  // Space on the focused button
      {{kEsc}, 0},
      {{kTab, kEnter}, 2},  // Enter on the focused button
      {{kTab, kTab, kEnter}, 3},
      {{kShiftTab, kEnter}, 3},         // backwards past the ridge at 0
      {{kTab, kTab, kTab, kEnter}, 2},  // round to the field, then the default
      {{kSpace, 'q', kEsc}, 0},         // Space types into a focused field
      {{kTab, 'q', kShiftTab, kEnter}, 2},
  };
  for (const Case& c : cases) {
    std::strcpy(name.get(), "abc");
    std::vector<_dialogitem> items = form();
    EXPECT_EQ(Run(items, c.keys), c.result) << ::testing::PrintToString(c.keys);
    EXPECT_FALSE(ran_out) << "the keys themselves end it";
  }
}

TEST_F(Engine, TheInitialFocusIsTheFieldWithItsTextSelected) {
  std::vector<_dialogitem> items = form();
  Run(items, {});
  ASSERT_TRUE(ran_out);
  // Field at (72, 20): highlight from (74, 22) to (74 + 24, 31) in black.
  EXPECT_EQ(at(74, 22), 0);
  EXPECT_EQ(at(98, 31), 0);
  EXPECT_EQ(at(99, 25), 7);
  EXPECT_EQ(at(74, 33), 7);
  // The default-button frame stands on the first button (60, 150).
  EXPECT_EQ(at(59, 149), 0);
  EXPECT_EQ(at(131, 173), 0);
  EXPECT_EQ(at(169, 149), 7) << "not on the second";
}

TEST_F(Engine, ThePanelIsLeftBlackAndTheCursorAsItWas) {
  std::vector<_dialogitem> items = form();
  Run(items, {kEnter});
  const Screen& s = m.gfx.screen();
  int black = 0;
  for (int y = 80; y <= 280; ++y)
    for (int x = 100; x <= 400; ++x) black += s.at(x, y) == 0;
  EXPECT_EQ(black, 301 * 201);
  EXPECT_EQ(s.at(99, 80), 3);
  EXPECT_EQ(s.at(401, 280), 3);
  EXPECT_EQ(s.at(100, 281), 3);
  EXPECT_EQ(m.mouse.hide_counter(), 0);
}

TEST_F(Engine, FocusStopsAtIndexZero) {
  // Only item 0 can take the focus: the search wraps round to it, and no
  // key can act on it, since 0 also means "no event".
  std::vector<_dialogitem> alone = {
      ItemDef{.type = kPushButton, .x = 10, .y = 10, .w = 60, .h = 20, .text = "OK"},
      ItemDef{.type = kLabel, .x = 10, .y = 40, .text = "Label"},
  };
  EXPECT_EQ(Run(alone, {kTab, kShiftTab, kEnter, kSpace}), 0);
  EXPECT_TRUE(ran_out) << "only Escape ended it";

  // Item 0 a stop among others: Tab from the last stop stays put.
  std::vector<_dialogitem> checks = {
      ItemDef{.type = kCheckBox, .x = 10, .y = 10, .w = 60, .h = 14, .text = "A"},
      ItemDef{.type = kCheckBox, .x = 10, .y = 30, .w = 60, .h = 14, .text = "B"},
      ItemDef{.type = kPushButton, .x = 10, .y = 60, .w = 60, .h = 20, .text = "OK"},
  };
  EXPECT_EQ(Run(checks, {kTab, kTab, kSpace}), 2);
  EXPECT_EQ(checks[0].setto, 0);
}

TEST_F(Engine, OptionsToggleAndRadioGroupsStayApart) {
  std::vector<_dialogitem> items = {
      ItemDef{.type = kLabel, .x = 10, .y = 4, .text = "Options"},
      ItemDef{.type = kRadioButton, .x = 10, .y = 20, .w = 100, .h = 16, .text = "Slow", .group = 1},
      ItemDef{.type = kRadioButton, .x = 10, .y = 40, .w = 100, .h = 16, .text = "Fast", .group = 1},
      ItemDef{.type = kCheckBox, .x = 10, .y = 60, .w = 100, .h = 14, .text = "Grid", .group = 1},  // group 1 too
      ItemDef{.type = kRadioButton, .x = 10, .y = 80, .w = 100, .h = 16, .text = "Red", .group = 2},
      ItemDef{.type = kRadioButton, .x = 10, .y = 100, .w = 100, .h = 16, .text = "Blue", .group = 2},
  };
  items[1].setto = 1;
  items[3].setto = 1;
  items[5].setto = 1;
  struct Step {
    std::vector<int> keys;
    int slow, fast, grid, red, blue;
  } steps[] = {
      {{kSpace}, 1, 0, 1, 0, 1},              // a selected radio stays selected
      {{kTab, kSpace}, 0, 1, 1, 0, 1},        // the check box in group 1 keeps its state
      {{kTab, kTab, kSpace}, 1, 0, 0, 0, 1},  // Space on the check box toggles it
      {{kTab, kTab, kSpace, kSpace}, 1, 0, 1, 0, 1},
      {{kShiftTab, kShiftTab, kSpace}, 1, 0, 1, 1, 0},  // group 2 alone
  };
  for (const Step& s : steps) {
    std::vector<_dialogitem> run = items;
    Run(run, s.keys);
    ASSERT_TRUE(ran_out);
    SCOPED_TRACE(::testing::PrintToString(s.keys));
    EXPECT_EQ(run[1].setto, s.slow);
    EXPECT_EQ(run[2].setto, s.fast);
    EXPECT_EQ(run[3].setto, s.grid);
    EXPECT_EQ(run[4].setto, s.red);
    EXPECT_EQ(run[5].setto, s.blue);
    // The glyphs on the open dialog follow the records: the dot's centre is
    // yellow when selected, light grey when not; the cross is red.
    for (int i : {1, 2, 4, 5}) EXPECT_EQ(at(10 + 7, run[i].y + 7), run[i].setto ? 14 : 7) << i;
    EXPECT_EQ(at(10 + 5, 60 + 5), run[3].setto ? 4 : 15);
  }
}

TEST_F(Engine, SpaceOnACheckBoxRedrawsItsFocusRectangle) {
  std::vector<_dialogitem> items = {
      ItemDef{.type = kLabel, .x = 10, .y = 4, .text = "Options"},
      ItemDef{.type = kCheckBox, .x = 10, .y = 20, .w = 100, .h = 14, .text = "Grid"},
  };
  Run(items, {kSpace});
  ASSERT_TRUE(ran_out);
  // The rectangle from (25, 19) to (25 + 36, 31), dotted dark grey.
  int dark = 0;
  for (int x = 25; x <= 61; ++x) dark += at(x, 19) == 8;
  EXPECT_GT(dark, 0);
  EXPECT_EQ(items[1].setto, 1);
}

TEST_F(Engine, EnterFromAnOptionPressesTheDefaultButton) {
  std::vector<_dialogitem> items = {
      ItemDef{.type = kLabel, .x = 10, .y = 4, .text = "Options"},
      ItemDef{.type = kCheckBox, .x = 10, .y = 20, .w = 100, .h = 14, .text = "Grid"},
      ItemDef{.type = kPushButton, .x = 10, .y = 60, .w = 60, .h = 20, .text = "OK"},
      ItemDef{.type = kPushButton, .x = 90, .y = 60, .w = 60, .h = 20, .text = "No"},
  };
  EXPECT_EQ(Run(items, {kEnter}), 2);
  EXPECT_EQ(items[1].setto, 0);
}

TEST_F(Engine, WithoutAButtonOnlyEscapeEnds) {
  std::vector<_dialogitem> items = {
      ItemDef{.type = kLabel, .x = 10, .y = 4, .text = "Options"},
      ItemDef{.type = kCheckBox, .x = 10, .y = 20, .w = 100, .h = 14, .text = "Grid"},
  };
  EXPECT_EQ(Run(items, {kEnter, kEnter}), 0);
  EXPECT_TRUE(ran_out);
  EXPECT_EQ(items[1].setto, 0);
}

TEST_F(Engine, AnItemOfAnotherKindTakesAStopWithoutAMark) {
  std::vector<_dialogitem> items = {
      ItemDef{.type = kLabel, .x = 10, .y = 4, .text = "Options"},
      ItemDef{.type = 7, .x = 10, .y = 20, .w = 100, .h = 14, .text = "Seven"},
      ItemDef{.type = kCheckBox, .x = 10, .y = 40, .w = 100, .h = 14, .text = "Grid"},
  };
  // The panel as the layout leaves it, with no focus mark anywhere. (Each
  // run starts from solid lines: the panel's bevel uses the style in force.)
  Run(items, {});
  const Screen unmarked = open;
  m.gfx.setlinestyle(SOLID_LINE, 1, 1);
  Run(items, {kSpace, kSpace});
  EXPECT_EQ(open.pixel, unmarked.pixel) << "Space on it does nothing";
  Run(items, {kTab, kSpace});
  EXPECT_EQ(items[2].setto, 1) << "Tab moved on to the check box";
}

TEST_F(Engine, AListWithoutAFocusStopReturnsAtOnce) {
  std::vector<_dialogitem> items = {
      ItemDef{.type = kLabel, .x = 10, .y = 4, .text = "Only"},
      ItemDef{.type = kRidge, .x = 5, .y = 5, .w = 100, .h = 50},
  };
  const Screen before = m.gfx.screen();
  EXPECT_EQ(Run(items, {kTab, kSpace}), 0);
  EXPECT_EQ(m.gfx.screen().pixel, before.pixel) << "nothing drawn";
  EXPECT_EQ(backend.keys_left(), 2u) << "no key read";
  std::vector<_dialogitem> none;
  EXPECT_EQ(Run(none, {}), 0);
}

TEST(ReadKeys, ExtendedKeysArriveAsTheirSecondCodePlus256) {
  HeadlessBackend b;
  Machine m(b);
  EXPECT_EQ(ReadKeys(m), 0);
  b.push_keys({'a', 0, 15, 0, 83, 13});
  EXPECT_EQ(ReadKeys(m), 'a');
  EXPECT_EQ(ReadKeys(m), 271);
  EXPECT_EQ(ReadKeys(m), 339);
  EXPECT_EQ(ReadKeys(m), 13);
  EXPECT_EQ(ReadKeys(m), 0);
}

}  // namespace
}  // namespace quorblet
