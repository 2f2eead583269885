// The old PC as the program sees it: graphics library, console keyboard and
// mouse driver, all standing on one backend.
#pragma once

#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/mouse_driver.h"

namespace quorblet {

class Machine {
 public:
  explicit Machine(Backend& backend) : backend_(backend), gfx(&backend), mouse(backend) {}
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Console keyboard: kbhit asks whether a key is waiting, getch reads one
  // code (an extended key arrives as 0 followed by its second code).
  bool kbhit() { return backend_.key_waiting(); }
  int getch() { return backend_.read_key(); }

  Backend& backend() { return backend_; }

 private:
  Backend& backend_;

 public:
  Graphics gfx;
  MouseDriver mouse;
};

}  // namespace quorblet
