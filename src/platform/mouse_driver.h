// The resident mouse driver stand-in: the interrupt 33h services the toolkit
// issues, with the driver's own state (hide counter, ranges, cursor shape).
#pragma once

#include <array>
#include <cstdint>

#include "platform/backend.h"

namespace quorblet {

// The registers loaded for and read back from one service call.
struct MouseRegs {
  int ax = 0;
  int bx = 0;
  int cx = 0;
  int dx = 0;
  const std::uint16_t* es_dx = nullptr;  // service 9: the 32-word shape table
};

class MouseDriver {
 public:
  explicit MouseDriver(Backend& backend);

  // Issue the service named in regs.ax; results come back in regs.
  void int33(MouseRegs& regs);

  // Driver state, read by a window backend to draw the cursor and by tests.
  int hide_counter() const { return hide_counter_; }
  bool shape_defined() const { return shape_defined_; }
  const std::array<std::uint16_t, 32>& shape() const { return shape_; }
  int hot_x() const { return hot_x_; }
  int hot_y() const { return hot_y_; }
  int min_x() const { return min_x_; }
  int max_x() const { return max_x_; }
  int min_y() const { return min_y_; }
  int max_y() const { return max_y_; }
  // The pointer as the driver reports it: the backend's pointer() (with a
  // headless backend, the next scripted state) clamped to the ranges.
  PointerState position() const;
  // A pointer state clamped to the ranges, without asking the backend.
  PointerState clamped(PointerState p) const;

 private:
  Backend& backend_;
  int hide_counter_ = -1;  // as after a reset: the cursor starts hidden
  bool shape_defined_ = false;
  std::array<std::uint16_t, 32> shape_{};
  int hot_x_ = 0;
  int hot_y_ = 0;
  int min_x_ = 0;
  int max_x_ = kScreenWidth - 1;
  int min_y_ = 0;
  int max_y_ = kScreenHeight - 1;
};

}  // namespace quorblet
