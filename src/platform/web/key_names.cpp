// Key names to console key codes.
#include "platform/web/key_names.h"

#include <utility>

namespace quorblet {

namespace {

PageKeyCodes one(int c) { return PageKeyCodes{1, {c, 0}}; }
PageKeyCodes extended(int second) { return PageKeyCodes{2, {0, second}}; }

// The grey editing keys (the keypad's, with Num Lock off, have the same names).
int editing_second_code(std::string_view key) {
  static constexpr std::pair<std::string_view, int> kEditing[] = {
      {"Home", 71},     {"ArrowUp", 72},   {"PageUp", 73}, {"ArrowLeft", 75}, {"ArrowRight", 77},
      {"End", 79},      {"ArrowDown", 80}, {"PageDown", 81}, {"Insert", 82},  {"Delete", 83},
  };
  for (const auto& [name, code] : kEditing) {
    if (key == name) return code;
  }
  return 0;
}

}  // namespace

PageKeyCodes CodesForPageKey(std::string_view key, KeyModifiers mods) {
  if (key == "Enter") return one(13);
  if (key == "Escape") return one(27);
  if (key == "Backspace") return one(8);
  if (key == "Tab") return mods.shift ? extended(15) : one(9);
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
    int n = 0;
    for (char c : key.substr(1)) n = (c >= '0' && c <= '9') ? n * 10 + (c - '0') : -100;
    if (n >= 1 && n <= 10) return extended(59 + (n - 1));
    // F11 and F12 as the enhanced keyboard's BIOS gives them.
    if (n == 11) return extended(133);
    if (n == 12) return extended(134);
  }
  if (const int second = editing_second_code(key)) return extended(second);
  if (key.size() != 1) return PageKeyCodes{};  // Shift, Control, "Dead", a character beyond ASCII ...
  const auto c = static_cast<unsigned char>(key[0]);
  if (mods.meta) return PageKeyCodes{};
  // Ctrl with a letter is the control character, as on the console. With
  // Alt too it is no control key but AltGr on some layouts, which types the
  // character it names.
  if (mods.ctrl && !mods.alt) {
    if (c >= 'a' && c <= 'z') return one(1 + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return one(1 + (c - 'A'));
    return PageKeyCodes{};
  }
  if (c >= 32 && c <= 126) return one(c);
  return PageKeyCodes{};
}

}  // namespace quorblet
