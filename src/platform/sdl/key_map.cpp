// Key and text events to console key codes.
#include "platform/sdl/key_map.h"

namespace quorblet {

namespace {

// The grey editing keys, and the keypad's when Num Lock is off (with Num
// Lock on the keypad types digits through the text events).
KeyCodes editing_key(SDL_Keycode key, bool num_lock) {
  switch (key) {
    case SDLK_HOME:
      return KeyCodes::Of(Extended::home);
    case SDLK_UP:
      return KeyCodes::Of(Extended::up);
    case SDLK_PAGEUP:
      return KeyCodes::Of(Extended::page_up);
    case SDLK_LEFT:
      return KeyCodes::Of(Extended::left);
    case SDLK_RIGHT:
      return KeyCodes::Of(Extended::right);
    case SDLK_END:
      return KeyCodes::Of(Extended::end);
    case SDLK_DOWN:
      return KeyCodes::Of(Extended::down);
    case SDLK_PAGEDOWN:
      return KeyCodes::Of(Extended::page_down);
    case SDLK_INSERT:
      return KeyCodes::Of(Extended::insert);
    case SDLK_DELETE:
      return KeyCodes::Of(Extended::del);
    default:
      break;
  }
  if (num_lock) return KeyCodes{};
  switch (key) {
    case SDLK_KP_7:
      return KeyCodes::Of(Extended::home);
    case SDLK_KP_8:
      return KeyCodes::Of(Extended::up);
    case SDLK_KP_9:
      return KeyCodes::Of(Extended::page_up);
    case SDLK_KP_4:
      return KeyCodes::Of(Extended::left);
    case SDLK_KP_6:
      return KeyCodes::Of(Extended::right);
    case SDLK_KP_1:
      return KeyCodes::Of(Extended::end);
    case SDLK_KP_2:
      return KeyCodes::Of(Extended::down);
    case SDLK_KP_3:
      return KeyCodes::Of(Extended::page_down);
    case SDLK_KP_0:
      return KeyCodes::Of(Extended::insert);
    case SDLK_KP_PERIOD:
      return KeyCodes::Of(Extended::del);
    default:
      return KeyCodes{};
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
    case SDLK_KP_ENTER:
      return KeyCodes::One(kEnterKey);
    case SDLK_ESCAPE:
      return KeyCodes::One(kEscapeKey);
    case SDLK_BACKSPACE:
      return KeyCodes::One(kBackspaceKey);
    case SDLK_TAB:
      return shift ? KeyCodes::Of(Extended::shift_tab) : KeyCodes::One(kTabKey);
    default:
      break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) return FunctionKey(1 + (key - SDLK_F1));
  if (key == SDLK_F11) return FunctionKey(11);
  if (key == SDLK_F12) return FunctionKey(12);
  if (const KeyCodes k = editing_key(key, (modifiers & KMOD_NUM) != 0); k.count != 0) return k;
  // Ctrl with a letter is the control character, as on the console (the
  // text events carry nothing for it). With Alt too it is no control key
  // (AltGr on some layouts), so nothing.
  if (ctrl && !alt && key >= SDLK_a && key <= SDLK_z) return ControlLetter(key - SDLK_a);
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
  return event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
}

}  // namespace quorblet
