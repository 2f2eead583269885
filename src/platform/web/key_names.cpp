// Key names to console key codes.
#include "platform/web/key_names.h"

#include <utility>

namespace quorblet {

namespace {

// The grey editing keys (the keypad's, with Num Lock off, have the same names).
KeyCodes editing_key(std::string_view key) {
  static constexpr std::pair<std::string_view, Extended> kEditing[] = {
      {"Home", Extended::home},      {"ArrowUp", Extended::up},         {"PageUp", Extended::page_up},
      {"ArrowLeft", Extended::left}, {"ArrowRight", Extended::right},   {"End", Extended::end},
      {"ArrowDown", Extended::down}, {"PageDown", Extended::page_down}, {"Insert", Extended::insert},
      {"Delete", Extended::del},
  };
  for (const auto& [name, code] : kEditing) {
    if (key == name) return KeyCodes::Of(code);
  }
  return KeyCodes{};
}

}  // namespace

KeyCodes CodesForPageKey(std::string_view key, KeyModifiers mods) {
  if (key == "Enter") return KeyCodes::One(kEnterKey);
  if (key == "Escape") return KeyCodes::One(kEscapeKey);
  if (key == "Backspace") return KeyCodes::One(kBackspaceKey);
  if (key == "Tab") return mods.shift ? KeyCodes::Of(Extended::shift_tab) : KeyCodes::One(kTabKey);
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
    int n = 0;
    for (char c : key.substr(1)) n = (c >= '0' && c <= '9') ? n * 10 + (c - '0') : -100;
    return FunctionKey(n);
  }
  if (const KeyCodes k = editing_key(key); k.count != 0) return k;
  if (key.size() != 1) return KeyCodes{};  // Shift, Control, "Dead", a character beyond ASCII ...
  const auto c = static_cast<unsigned char>(key[0]);
  if (mods.meta) return KeyCodes{};
  // Ctrl with a letter is the control character, as on the console. With
  // Alt too it is no control key but AltGr on some layouts, which types the
  // character it names.
  if (mods.ctrl && !mods.alt) {
    if (c >= 'a' && c <= 'z') return ControlLetter(c - 'a');
    if (c >= 'A' && c <= 'Z') return ControlLetter(c - 'A');
    return KeyCodes{};
  }
  if (c >= 32 && c <= 126) return KeyCodes::One(c);
  return KeyCodes{};
}

}  // namespace quorblet
