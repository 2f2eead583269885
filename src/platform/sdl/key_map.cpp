// Key and text events to console key codes.
#include "platform/sdl/key_map.h"

namespace quorblet {

namespace {

KeyCodes one(int c) { return KeyCodes{1, {c, 0}}; }
KeyCodes extended(int second) { return KeyCodes{2, {0, second}}; }

// The grey editing keys, and the keypad's when Num Lock is off (with Num
// Lock on the keypad types digits through the text events).
int editing_second_code(SDL_Keycode key, bool num_lock) {
  switch (key) {
    case SDLK_HOME: return 71;
    case SDLK_UP: return 72;
    case SDLK_PAGEUP: return 73;
    case SDLK_LEFT: return 75;
    case SDLK_RIGHT: return 77;
    case SDLK_END: return 79;
    case SDLK_DOWN: return 80;
    case SDLK_PAGEDOWN: return 81;
    case SDLK_INSERT: return 82;
    case SDLK_DELETE: return 83;
    default: break;
  }
  if (num_lock) return 0;
  switch (key) {
    case SDLK_KP_7: return 71;
    case SDLK_KP_8: return 72;
    case SDLK_KP_9: return 73;
    case SDLK_KP_4: return 75;
    case SDLK_KP_6: return 77;
    case SDLK_KP_1: return 79;
    case SDLK_KP_2: return 80;
    case SDLK_KP_3: return 81;
    case SDLK_KP_0: return 82;
    case SDLK_KP_PERIOD: return 83;
    default: return 0;
  }
}

}  // namespace

KeyCodes codes_for_key(SDL_Keycode key, std::uint16_t modifiers) {
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool alt = (modifiers & KMOD_ALT) != 0;
  switch (key) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return one(13);
    case SDLK_ESCAPE: return one(27);
    case SDLK_BACKSPACE: return one(8);
    case SDLK_TAB: return shift ? extended(15) : one(9);
    default: break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) return extended(59 + (key - SDLK_F1));
  // F11 and F12 as the enhanced keyboard's BIOS gives them.
  if (key == SDLK_F11) return extended(133);
  if (key == SDLK_F12) return extended(134);
  if (const int second = editing_second_code(key, (modifiers & KMOD_NUM) != 0)) {
    return extended(second);
  }
  // Ctrl with a letter is the control character, as on the console (the
  // text events carry nothing for it). With Alt too it is no control key
  // (AltGr on some layouts), so nothing.
  if (ctrl && !alt && key >= SDLK_a && key <= SDLK_z) return one(1 + (key - SDLK_a));
  return KeyCodes{};
}

void append_text_codes(const char* text, std::deque<int>& codes) {
  for (const char* p = text; *p != '\0'; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    // Bytes of a multi-byte character are all 128 or more: dropped whole.
    if (byte >= 32 && byte <= 126) codes.push_back(byte);
  }
}

void append_key_codes(const SDL_Event& event, std::deque<int>& codes) {
  if (event.type == SDL_KEYDOWN) {
    const KeyCodes k = codes_for_key(event.key.keysym.sym, event.key.keysym.mod);
    for (int i = 0; i < k.count; ++i) codes.push_back(k.code[i]);
  } else if (event.type == SDL_TEXTINPUT) {
    append_text_codes(event.text.text, codes);
  }
}

bool is_close_request(const SDL_Event& event) {
  return event.type == SDL_QUIT ||
         (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

}  // namespace quorblet
