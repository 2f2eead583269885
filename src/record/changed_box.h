// The smallest rectangle holding every pixel that differs between two screens.
#pragma once

#include <optional>

#include "platform/screen.h"

namespace quorblet {

// A rectangle of the screen, corners included.
struct PixelBox {
  int left, top, right, bottom;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  bool operator==(const PixelBox&) const = default;
};

// Nothing when the two screens are the same.
std::optional<PixelBox> ChangedBox(const Screen& before, const Screen& after);

}  // namespace quorblet
