// Editing a focused text field through the dialog engine: selection, caret
// moves, insert and overwrite, Backspace, Delete and the caret blink.
#include <cstring>

#include "dialog_fixture.h"

namespace quorblet {
namespace {

using testing::Buffer;

constexpr int kHome = 327, kLeft = 331, kRight = 333, kEnd = 335, kIns = 338, kDel = 339;
constexpr int kSelected = -3;
constexpr int kBack = 8, kTab = 9, kEsc = 27, kIdle = 1;  // kIdle: a key nothing acts on

// Fields at dialog (20, 20) and (20, 50), 150 x 14.
class Editing : public testing::DialogTest {
 protected:
  // Where the open dialog shows a caret in the field at dialog row fy: its
  // cell index, -1 for none, -2 for anything else.
  int Caret(int fy) const {
    int found = -1, light = 0;
    for (int x = 100 + 20; x <= 100 + 20 + 150; ++x) {
      int column = 0;
      for (int y = 80 + fy; y <= 80 + fy + 14; ++y) column += open.at(x, y) == 10;
      light += column;
      if (column == 10 && (x - 122) % 8 == 0) found = (x - 122) / 8;
    }
    if (light == 0) return -1;
    return light == 10 ? found : -2;
  }
  bool Highlighted(int fy) const { return open.at(100 + 22, 80 + fy + 2) == 0; }

  std::vector<_dialogitem> Fields(Buffer& a, int group, Buffer& b) {
    return {
        ItemDef{.type = kLabel, .x = 20, .y = 4, .text = "Name"},
        ItemDef{.type = kTextField, .x = 20, .y = 20, .w = 150, .h = 14, .input = a.get(), .group = group},
        ItemDef{.type = kTextField, .x = 20, .y = 50, .w = 150, .h = 14, .input = b.get(), .group = 10},
    };
  }
};

TEST_F(Editing, KeysOnTheFocusedField) {
  struct Case {
    const char* text;
    int group;
    std::vector<int> keys;
    const char* result;
    int caret;  // -1: no caret on the screen; kSelected: none, text selected
  } cases[] = {
      {"abc", 10, {kIdle}, "abc", kSelected},  // selected, no caret
      {"abc", 10, {'x'}, "x", 1},              // typing replaces the selection
      {"abc", 10, {kEnd}, "abc", 3},           // End, Right: release at the end
      {"abc", 10, {kRight}, "abc", 3},
      {"abc", 10, {kHome}, "abc", 0},  // Home, Left: release at 0
      {"abc", 10, {kLeft}, "abc", 0},
      {"abc", 10, {kIns}, "abc", kSelected},  // Insert keeps the selection
      {"abc", 10, {kBack}, "", 0},            // the blink shows the caret at once
      {"abc", 10, {kDel}, "", 0},
      {"", 10, {kIdle}, "", 0},                         // an empty field shows its caret
      {"abc", 3, {kEnd, kLeft, kLeft, 'X'}, "aXb", 2},  // insert into a full text
      {"abc", 3, {kEnd, 'Z'}, "abc", 3},                // insert: no room after a full text
      {"ab", 3, {kIns, kEnd, 'c'}, "abc", 2},           // overwrite: the caret stays at the last place
      {"ab", 3, {kIns, kEnd, 'c', 'd'}, "abd", 2},
      {"abc", 10, {kHome, kBack}, "abc", 0},  // nothing before the caret
      {"abc", 10, {kEnd, kDel}, "abc", -1},   // nothing after it; Delete leaves the caret off
      {"abcd", 10, {kEnd, kLeft, kBack}, "abd", 2},
      {"abcd", 10, {kHome, kDel}, "bcd", -1},
      {"abcd", 10, {kEnd, kLeft, kLeft, kLeft, kRight, kRight, kRight, kRight}, "abcd", 4},
      {"", 10, {'a', ' ', 'b'}, "a b", 3},
      // Overwrite after a full text, caret at the end: the last character is
      // replaced and the caret stays (the text never grows past the group).
      {"abc", 3, {kIns, kEnd, 'Z'}, "abZ", 3},
      {"abc", 3, {kIns, kEnd, 'Z', 'Y'}, "abY", 3},
      {"abc", 3, {kIns, kEnd, 'Z', kIns, 'W'}, "abZ", 3},
      {"", 3, {'a', 'b', 'c', kIns, 'd'}, "abd", 3},
      {"abc", 3, {kIns, kEnd, 'Z', kBack, 'q'}, "abq", 2},
  };
  for (const Case& c : cases) {
    Buffer a(c.text, c.group), b("", 10);
    std::vector<_dialogitem> items = Fields(a, c.group, b);
    Run(items, c.keys);
    SCOPED_TRACE(::testing::Message() << c.text << " " << ::testing::PrintToString(c.keys));
    ASSERT_TRUE(ran_out);
    EXPECT_STREQ(a.get(), c.result);
    EXPECT_EQ(Caret(20), c.caret == kSelected ? -1 : c.caret);
    EXPECT_EQ(Highlighted(20), c.caret == kSelected);
  }
}

// A field that shows five characters of a longer text scrolls with the
// caret; nothing is drawn past the cells it shows.
TEST_F(Editing, AFieldShowingPartOfItsTextScrollsToTheCaret) {
  struct Case {
    const char* text;
    std::vector<int> keys;
    int first;  // the first character shown
    int caret;  // its cell on the screen, counted from the first shown
  } cases[] = {
      {"", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}, 4, 4},
      {"abcdefgh", {kEnd}, 4, 4},
      {"abcdefgh", {kEnd, kHome}, 0, 0},
      {"abcdefgh", {kEnd, kLeft, kLeft, kLeft, kLeft, kLeft}, 3, 0},
      {"abcdefgh", {kEnd, kBack, kBack, kBack, kBack}, 0, 4},
      {"abcdefgh", {kIdle}, 0, kSelected},
  };
  for (const Case& c : cases) {
    Buffer a(c.text, 20), b("", 10);
    std::vector<_dialogitem> items = Fields(a, 20, b);
    items[1].shown = 5;
    Run(items, c.keys);
    SCOPED_TRACE(::testing::Message() << c.text << " " << ::testing::PrintToString(c.keys));
    ASSERT_TRUE(ran_out);
    EXPECT_EQ(items[1].first, c.first);
    EXPECT_EQ(Caret(20), c.caret == kSelected ? -1 : c.caret);
    int ink = 0, past = 0;  // drawn on the field's grey, in the cells shown and past them
    for (int x = 122; x < 100 + 20 + 150; ++x) {
      for (int y = 80 + 22; y <= 80 + 31; ++y) (x <= 122 + 5 * 8 ? ink : past) += open.at(x, y) != 7;
    }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(past, 0);
  }
}

TEST_F(Editing, TheModeCarriesOverToTheNextField) {
  struct Case {
    std::vector<int> keys;
    const char* second;
  } cases[] = {
      {{kTab, kHome, 'x'}, "x12"},       // insert at the start
      {{kIns, kTab, kHome, 'x'}, "x2"},  // Insert once, then overwrite there
  };
  for (const Case& c : cases) {
    Buffer a("abc", 10), b("12", 10);
    std::vector<_dialogitem> items = Fields(a, 10, b);
    Run(items, c.keys);
    EXPECT_STREQ(b.get(), c.second);
    EXPECT_STREQ(a.get(), "abc");
  }
}

TEST_F(Editing, EscapeKeepsTheEditsInTheCallersBuffer) {
  Buffer a("abc", 10), b("", 10);
  std::vector<_dialogitem> items = Fields(a, 10, b);
  EXPECT_EQ(Run(items, {'q', kEnd, 'r', kEsc}), 0);
  EXPECT_FALSE(ran_out);
  EXPECT_STREQ(a.get(), "qr");
}

TEST_F(Editing, TheCaretShowsTwoThousandIterationsAndHidesAThousand) {
  struct Case {
    int iterations;
    bool shown;
  } cases[] = {{1, true}, {2000, true}, {2001, false}, {3000, false}, {3001, true}, {5001, false}};
  for (const Case& c : cases) {
    Buffer a("", 10), b("", 10);
    std::vector<_dialogitem> items = Fields(a, 10, b);
    Run(items, std::vector<int>(c.iterations, kIdle));
    EXPECT_EQ(Caret(20), c.shown ? 0 : -1) << c.iterations;
  }
}

TEST_F(Editing, TheBlinkCounterWrapsAsASixteenBitValue) {
  // The counter runs on while the text is selected: 32768 iterations take
  // it to -32768, whose remainders are negative, so after End the caret is
  // not hidden until the counter has climbed to -30000 and restarted.
  struct Case {
    int after;
    bool shown;
  } cases[] = {{2500, true}, {4767, true}, {4768, false}};
  for (const Case& c : cases) {
    Buffer a("abc", 10), b("", 10);
    std::vector<_dialogitem> items = Fields(a, 10, b);
    std::vector<int> keys(32768, kIdle);
    keys.push_back(kEnd);
    keys.insert(keys.end(), c.after, kIdle);
    Run(items, keys);
    EXPECT_EQ(Caret(20), c.shown ? 3 : -1) << c.after;
  }
}

}  // namespace
}  // namespace quorblet
