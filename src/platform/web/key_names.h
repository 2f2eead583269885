// A page's key presses as console key codes: the browser names each key
// (KeyboardEvent.key: "a", "Enter", "ArrowLeft", "F1", ...), and the console
// knows a printable character as its own code, a few control keys by theirs
// (Enter 13, Escape 27, Tab 9, Backspace 8), and an extended key as 0
// followed by its second code (Left 0 75, F1 0 59, Shift-Tab 0 15 ...), as
// the window's keys are read.
#pragma once

#include <array>
#include <string_view>

namespace quorblet {

// The codes of one key press: none, one, or 0 and a second code.
struct PageKeyCodes {
  int count = 0;
  std::array<int, 2> code{};
};

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// The codes of a key the page was given, by its name. A printable character
// is typed as itself (32 to 126; others, and keys with the system key held,
// give nothing); Ctrl with a letter is its control character.
PageKeyCodes CodesForPageKey(std::string_view key, KeyModifiers mods);

}  // namespace quorblet
