// Translation of the window's key and text events into console key codes:
// a printable character is its own code, a few control keys have theirs
// (Enter 13, Escape 27, Tab 9, Backspace 8), and an extended key arrives as
// 0 followed by its second code (Left 0 75, F1 0 59, Shift-Tab 0 15 ...).
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <deque>

namespace quorblet {

// The codes of one key press: none, one, or 0 and a second code.
struct KeyCodes {
  int count = 0;
  std::array<int, 2> code{};
};

// A key press (the key of an SDL_KEYDOWN and the modifiers held). Printable
// characters do not come from here but from the text events, which know the
// layout and the shift state.
KeyCodes codes_for_key(SDL_Keycode key, std::uint16_t modifiers);

// Typed text (UTF-8, as an SDL_TEXTINPUT carries it): each single-byte
// printable character 32..126 is queued; anything else is dropped.
void append_text_codes(const char* text, std::deque<int>& codes);

// Either of the two, by the kind of event; other events queue nothing.
void append_key_codes(const SDL_Event& event, std::deque<int>& codes);

// The window asked to close (its close button, or SDL's quit).
bool is_close_request(const SDL_Event& event);

}  // namespace quorblet
