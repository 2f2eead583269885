// The page's key names as console codes, as the window gives the same keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/key_names.h"

namespace quorblet {
namespace {

struct KeyCase {
  std::string key;
  KeyModifiers mods;
  std::vector<int> codes;
};

// Only the first count entries are compared; whatever the array holds beyond them plays no part.
std::vector<int> Codes(const KeyCodes& k) { return std::vector<int>(k.code.begin(), k.code.begin() + k.count); }

// Keys without a character give 0 and then a second code. F1 to F10 are 58 plus their number, so
// F10 is 68, but F11 and F12 continue at 133. Ctrl with a letter gives its place in the alphabet
// in either case: c is 3, Z is 26.
TEST(PageKeyNames, AsTheConsoleGivesThem) {
  const KeyModifiers none{}, shift{true, false, false, false}, ctrl{false, true, false, false};
  // AltGr arrives as Ctrl and Alt together. It has to pass the character through, or "@" would be
  // lost on keyboards that need AltGr for it, while Ctrl alone with "1" gives nothing.
  const KeyModifiers altgr{false, true, true, false}, alt{false, false, true, false}, meta{false, false, false, true};
  const std::vector<KeyCase> cases = {
      {"a", none, {'a'}},
      {"A", shift, {'A'}},
      {" ", none, {32}},
      {"~", none, {'~'}},
      {"Enter", none, {13}},
      {"Escape", none, {27}},
      {"Backspace", none, {8}},
      {"Tab", none, {9}},
      {"Tab", shift, {0, 15}},
      {"F1", none, {0, 59}},
      {"F10", none, {0, 68}},
      {"F11", none, {0, 133}},
      {"F12", none, {0, 134}},
      {"ArrowLeft", none, {0, 75}},
      {"ArrowRight", none, {0, 77}},
      {"ArrowUp", none, {0, 72}},
      {"ArrowDown", none, {0, 80}},
      {"Home", none, {0, 71}},
      {"End", none, {0, 79}},
      {"PageUp", none, {0, 73}},
      {"PageDown", none, {0, 81}},
      {"Insert", none, {0, 82}},
      {"Delete", none, {0, 83}},
      {"c", ctrl, {3}},
      {"Z", ctrl, {26}},
      {"1", ctrl, {}},
      {"@", altgr, {'@'}},
      {"x", alt, {'x'}},
      {"x", meta, {}},
      {"Shift", shift, {}},
      {"Control", ctrl, {}},
      {"F13", none, {}},
      {"Fx", none, {}},
      {"\xc3\xa9", none, {}},
      {"Dead", none, {}},
      {"", none, {}},
  };
  // An empty list means the key has no code, as with lone modifiers, unknown names and the
  // two-byte UTF-8 letter.
  for (const KeyCase& c : cases) {
    EXPECT_EQ(Codes(CodesForPageKey(c.key, c.mods)), c.codes) << "key '" << c.key << "'";
  }
}

}  // namespace
}  // namespace quorblet
