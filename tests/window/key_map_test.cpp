// Key and text events to console key codes.
#include "platform/sdl/key_map.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace quorblet {
namespace {

// The key's codes as a list of exactly the entries that count, so that a key giving no code
// compares equal to an empty list and nothing past the count is looked at.
std::vector<int> codes_of(SDL_Keycode key, std::uint16_t mod) {
  const KeyCodes k = codes_for_key(key, mod);
  return std::vector<int>(k.code.begin(), k.code.begin() + k.count);
}

// A key without a character gives two codes, a 0 and then its scan code: Left is 0, 75. Return,
// Tab, Escape and Backspace give one, and Control with a letter gives the letter's place in the
// alphabet, so z gives 26. An empty list means the key event must queue nothing.
TEST(KeyMap, KeysGiveTheirConsoleCodes) {
  struct Row {
    SDL_Keycode key;
    std::uint16_t mod;
    std::vector<int> codes;
  };
  const std::vector<Row> table = {
      {SDLK_RETURN, KMOD_NONE, {13}},
      {SDLK_KP_ENTER, KMOD_NUM, {13}},
      {SDLK_ESCAPE, KMOD_NONE, {27}},
      {SDLK_TAB, KMOD_NONE, {9}},
      {SDLK_TAB, KMOD_LSHIFT, {0, 15}},
      {SDLK_TAB, KMOD_RSHIFT, {0, 15}},
      {SDLK_BACKSPACE, KMOD_NONE, {8}},
      {SDLK_HOME, KMOD_NONE, {0, 71}},
      {SDLK_UP, KMOD_NONE, {0, 72}},
      {SDLK_PAGEUP, KMOD_NONE, {0, 73}},
      {SDLK_LEFT, KMOD_NONE, {0, 75}},
      {SDLK_RIGHT, KMOD_LSHIFT, {0, 77}},
      {SDLK_END, KMOD_NONE, {0, 79}},
      {SDLK_DOWN, KMOD_NONE, {0, 80}},
      {SDLK_PAGEDOWN, KMOD_NONE, {0, 81}},
      {SDLK_INSERT, KMOD_NONE, {0, 82}},
      {SDLK_DELETE, KMOD_NUM, {0, 83}},
      {SDLK_F1, KMOD_NONE, {0, 59}},
      {SDLK_F5, KMOD_NONE, {0, 63}},
      {SDLK_F10, KMOD_NONE, {0, 68}},
      {SDLK_F11, KMOD_NONE, {0, 133}},
      {SDLK_F12, KMOD_NONE, {0, 134}},
      // The keypad edits with Num Lock off; with it on, its digits are text.
      {SDLK_KP_7, KMOD_NONE, {0, 71}},
      {SDLK_KP_4, KMOD_NONE, {0, 75}},
      {SDLK_KP_PERIOD, KMOD_NONE, {0, 83}},
      {SDLK_KP_0, KMOD_NONE, {0, 82}},
      {SDLK_KP_7, KMOD_NUM, {}},
      {SDLK_KP_5, KMOD_NONE, {}},
      // Control letters, but not with Alt as well (AltGr).
      {SDLK_a, KMOD_LCTRL, {1}},
      {SDLK_z, KMOD_RCTRL, {26}},
      {SDLK_a, KMOD_LCTRL | KMOD_RALT, {}},
      // Printable keys come from the text events only, never twice.
      {SDLK_a, KMOD_NONE, {}},
      {SDLK_a, KMOD_LSHIFT, {}},
      {SDLK_SPACE, KMOD_NONE, {}},
      {SDLK_1, KMOD_NONE, {}},
      {SDLK_LSHIFT, KMOD_LSHIFT, {}},
      {SDLK_CAPSLOCK, KMOD_NONE, {}},
  };
  for (const Row& row : table) {
    EXPECT_EQ(codes_of(row.key, row.mod), row.codes) << SDL_GetKeyName(row.key) << " mod " << row.mod;
  }
}

// The kept range is 32 to 126: space and '~' stand at its two ends, and 0x1F and 0x7F lie just
// outside them. No byte of a longer UTF-8 sequence may leave a stray code, while the letters
// around it still come through in order.
TEST(KeyMap, TextKeepsOnlySingleBytePrintables) {
  struct Row {
    const char* text;
    std::vector<int> codes;
  };
  const std::vector<Row> table = {
      {"a", {97}},
      {"Z ~!", {90, 32, 126, 33}},
      {"\xC3\xA9", {}},  // e acute: two bytes, dropped whole
      {"a\xE2\x82\xAC"
       "b",
       {97, 98}},  // the euro sign between two letters
      {"\x7F\x1F", {}},
      {"", {}},
  };
  for (const Row& row : table) {
    // A new queue for each row, because the codes are added to whatever it already holds.
    std::deque<int> q;
    append_text_codes(row.text, q);
    EXPECT_EQ(std::vector<int>(q.begin(), q.end()), row.codes) << row.text;
  }
}

// The 42 is there before any event, so the final list also shows that new codes go behind waiting
// ones: 42, then 0 and 75 for Left, then 104 and 105 for "hi".
TEST(KeyMap, EventsQueueInOrderAndCloseIsRecognised) {
  std::deque<int> q{42};
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.keysym.sym = SDLK_LEFT;
  down.key.keysym.mod = KMOD_NONE;
  append_key_codes(down, q);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "hi", sizeof(text.text.text));
  append_key_codes(text, q);
  // Same key and modifiers as the press, so only the event's type can keep the release from
  // queuing codes.
  SDL_Event up = down;
  up.type = SDL_KEYUP;  // releases queue nothing
  append_key_codes(up, q);
  EXPECT_EQ(std::vector<int>(q.begin(), q.end()), (std::vector<int>{42, 0, 75, 104, 105}));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(is_close_request(quit));
  SDL_Event window{};
  window.type = SDL_WINDOWEVENT;
  window.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_TRUE(is_close_request(window));
  // Still a window event, like the close above: the type alone does not make a close request, the
  // window event's own kind must match too.
  window.window.event = SDL_WINDOWEVENT_EXPOSED;
  EXPECT_FALSE(is_close_request(window));
  EXPECT_FALSE(is_close_request(down));
}

}  // namespace
}  // namespace quorblet
