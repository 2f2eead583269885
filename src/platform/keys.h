// The console's key codes, the one vocabulary of every key source (the
// window's events, the page's key names, a script of keys) and every reader
// (the dialogs, the run's loop): a printable character is its own code, a
// few control keys have theirs, and an extended key arrives as 0 followed by
// its second code (Left 0 75, F1 0 59, Shift-Tab 0 15 ...).
#pragma once

#include <array>

namespace quorblet {

inline constexpr int kBackspaceKey = 8;
inline constexpr int kTabKey = 9;
inline constexpr int kEnterKey = 13;
inline constexpr int kEscapeKey = 27;

// The second codes of the extended keys.
enum class Extended : int {
  shift_tab = 15,
  f1 = 59,  // to F10, 68
  home = 71,
  up = 72,
  page_up = 73,
  left = 75,
  right = 77,
  end = 79,
  down = 80,
  page_down = 81,
  insert = 82,
  del = 83,
  f11 = 133,  // F11 and F12 as the enhanced keyboard's BIOS gives them
  f12 = 134,
};

// An extended key as one code, as the dialogs read it: 256 and its second.
constexpr int ReadCode(Extended key) { return 256 + static_cast<int>(key); }

// The codes of one key press: none, one, or 0 and a second code.
struct KeyCodes {
  int count = 0;
  std::array<int, 2> code{};

  static constexpr KeyCodes One(int c) { return KeyCodes{1, {c, 0}}; }
  static constexpr KeyCodes Of(Extended key) { return KeyCodes{2, {0, static_cast<int>(key)}}; }
};

// Function key n (1 to 12); none for another n.
constexpr KeyCodes FunctionKey(int n) {
  if (n >= 1 && n <= 10) return KeyCodes{2, {0, static_cast<int>(Extended::f1) + n - 1}};
  if (n == 11) return KeyCodes::Of(Extended::f11);
  if (n == 12) return KeyCodes::Of(Extended::f12);
  return KeyCodes{};
}

// Ctrl with letter n (0 for a, 25 for z): its control character.
constexpr KeyCodes ControlLetter(int n) { return KeyCodes::One(1 + n); }

}  // namespace quorblet
