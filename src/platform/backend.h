// The seam under the graphics library, the console and the mouse driver:
// whatever shows the screen and delivers keys and pointer movement.
// Three implementations: HeadlessBackend (memory only, scripted input),
// WindowBackend (an SDL window) and WebBackend (the page's canvas).
#pragma once

#include "platform/screen.h"

namespace quorblet {

class MouseDriver;

struct PointerState {
  int x = 0;
  int y = 0;
  int buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Video: initgraph enters graphics mode on this screen, restorecrtmode leaves it.
  virtual void enter_graphics(const Screen& screen) = 0;
  virtual void leave_graphics() = 0;

  // Console keyboard: is a key waiting, and read one code (waits for a key).
  virtual bool key_waiting() = 0;
  virtual int read_key() = 0;

  // Mouse hardware under the driver stand-in.
  virtual bool mouse_present() = 0;
  virtual PointerState pointer() = 0;
  // Pointer position at the last release of the left button.
  virtual PointerState last_left_release() = 0;
  // The driver tells its backend who it is, so a window can draw its cursor.
  virtual void attach_mouse_driver(const MouseDriver* /*driver*/) {}
};

}  // namespace quorblet
