// A page's key presses as console key codes (platform/keys.h): the browser
// names each key (KeyboardEvent.key: "a", "Enter", "ArrowLeft", "F1", ...),
// read as the window's keys are.
#pragma once

#include <string_view>

#include "platform/keys.h"

namespace quorblet {

struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// The codes of a key the page was given, by its name. A printable character
// is typed as itself (32 to 126; others, and keys with the system key held,
// give nothing); Ctrl with a letter is its control character.
KeyCodes CodesForPageKey(std::string_view key, KeyModifiers mods);

}  // namespace quorblet
