// Translation of the window's key and text events into console key codes
// (platform/keys.h).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>

#include "platform/keys.h"

namespace quorblet {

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
