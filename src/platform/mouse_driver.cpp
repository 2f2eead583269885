// The interrupt 33h services of the mouse driver stand-in, over a backend's
// pointer. The driver works the same whether or not a mouse is present: only
// the reset's answer tells the difference, so hide and show stay harmless
// (they just move the counter) on a machine without a mouse.
#include "platform/mouse_driver.h"

#include <algorithm>
#include <climits>

namespace quorblet {

MouseDriver::MouseDriver(Backend& backend) : backend_(backend) { backend_.attach_mouse_driver(this); }

PointerState MouseDriver::clamped(PointerState p) const {
  p.x = std::clamp(p.x, min_x_, max_x_);
  p.y = std::clamp(p.y, min_y_, max_y_);
  return p;
}

PointerState MouseDriver::position() const { return clamped(backend_.pointer()); }

void MouseDriver::int33(MouseRegs& regs) {
  switch (regs.ax) {
    case 0: {  // reset and status
      const bool present = backend_.mouse_present();
      regs.ax = present ? 0xFFFF : 0;
      regs.bx = present ? 2 : 0;  // two buttons
      hide_counter_ = -1;
      shape_defined_ = false;  // back to the driver's own default arrow
      hot_x_ = 0;
      hot_y_ = 0;
      min_x_ = 0;
      max_x_ = kScreenWidth - 1;
      min_y_ = 0;
      max_y_ = kScreenHeight - 1;
      break;
    }
    case 1:  // show: the counter climbs back towards 0 and never passes it
      if (hide_counter_ < 0) ++hide_counter_;
      break;
    case 2:  // hide
      if (hide_counter_ > INT_MIN) --hide_counter_;
      break;
    case 3: {  // position and buttons
      const PointerState p = position();
      regs.bx = p.buttons;
      regs.cx = p.x;
      regs.dx = p.y;
      break;
    }
    case 6: {  // release data; only the left button's release is kept, so a
               // query for another button leaves the registers as loaded
      if (regs.bx == 0) {
        const PointerState p = clamped(backend_.last_left_release());
        regs.cx = p.x;
        regs.dx = p.y;
      }
      break;
    }
    case 7:  // horizontal range
      min_x_ = std::min(regs.cx, regs.dx);
      max_x_ = std::max(regs.cx, regs.dx);
      break;
    case 8:  // vertical range
      min_y_ = std::min(regs.cx, regs.dx);
      max_y_ = std::max(regs.cx, regs.dx);
      break;
    case 9:  // graphics cursor: hot spot and the 32-word shape table
      hot_x_ = regs.bx;
      hot_y_ = regs.cx;
      if (regs.es_dx != nullptr) {
        std::copy(regs.es_dx, regs.es_dx + shape_.size(), shape_.begin());
        shape_defined_ = true;
      }
      break;
    default:  // services the program never issues do nothing
      break;
  }
}

}  // namespace quorblet
