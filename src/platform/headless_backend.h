// A backend without a window: the screen stays in memory, keys and mouse
// come from scripts. Used by the batch runner, the screenshots and the tests.
#pragma once

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/keys.h"
#include "platform/screenshot.h"

namespace quorblet {

class HeadlessBackend : public Backend {
 public:
  void enter_graphics(const Screen& screen) override;
  void leave_graphics() override;

  // Keys: one scripted code is waiting at a time, in order; none once the
  // script is used up. read_key on an empty script returns 27 (Escape), so
  // a program waiting for a key always ends.
  bool key_waiting() override;
  int read_key() override;
  void push_keys(const std::vector<int>& codes);
  std::size_t keys_left() const { return keys_.size(); }
  // Takes the script's next code when it is code; whether it was.
  bool take_key(int code) {
    if (keys_.empty() || keys_.front() != code) return false;
    keys_.pop_front();
    return true;
  }

  // Mouse: present or absent; each pointer() call takes the next scripted
  // state, and the last one stays once the script is used up (before any
  // script, the pointer rests at (0, 0) with no button down).
  // The last left release is what set_last_left_release gave. Until that is
  // called, pointer() records it itself: a state with the left button up
  // taken right after one with it down is where the button was released, so
  // a scripted press followed by a release works without more set-up.
  bool mouse_present() override { return mouse_present_; }
  PointerState pointer() override;
  PointerState last_left_release() override { return release_; }
  void set_mouse_present(bool present) { mouse_present_ = present; }
  void push_pointer(const std::vector<PointerState>& states);
  void set_last_left_release(PointerState at) {
    release_ = at;
    release_set_ = true;
  }

  bool in_graphics() const { return in_graphics_; }
  int graphics_entries() const { return entries_; }
  const Screen* screen() const { return screen_; }

 private:
  const Screen* screen_ = nullptr;
  bool in_graphics_ = false;
  int entries_ = 0;
  std::deque<int> keys_;
  bool mouse_present_ = true;
  std::deque<PointerState> pointer_script_;
  PointerState pointer_{};
  PointerState release_{};
  bool release_set_ = false;  // set explicitly: pointer() no longer records it
};

}  // namespace quorblet
