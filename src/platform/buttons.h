// The mouse buttons as a backend's events leave them, with each press held
// until a poll has seen it: a click whose press and release both come
// between two polls is still seen as a press, where it was pressed.
#pragma once

#include "platform/backend.h"

namespace quorblet {

class Buttons {
 public:
  // A button (its bit: 1 left, 2 right, 4 middle) went down or up at x, y.
  void press(int bit, int x, int y) {
    held_ |= bit;
    if ((latched_ & bit) == 0) {
      latched_ |= bit;
      latched_x_ = x;
      latched_y_ = y;
    }
  }
  void release(int bit) { held_ &= ~bit; }

  // The buttons held now, as the events left them.
  int held() const { return held_; }
  // Whether a press has come that no poll has seen yet.
  bool press_waiting() const { return latched_ != 0; }

  // A poll with the pointer at x, y: the buttons held or pressed since the
  // last poll, at the press's place when one was released unseen.
  PointerState poll(int x, int y) {
    PointerState p{x, y, held_ | latched_};
    if ((latched_ & ~held_) != 0) {
      p.x = latched_x_;
      p.y = latched_y_;
    }
    latched_ = 0;
    return p;
  }
  // Graphics entered again: presses from before are not to be seen.
  void forget_presses() { latched_ = 0; }
  // Graphics left: nothing held.
  void lift_all() { held_ = 0; }

 private:
  int held_ = 0;
  int latched_ = 0;  // pressed since the last poll
  int latched_x_ = 0, latched_y_ = 0;
};

}  // namespace quorblet
