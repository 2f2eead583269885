// The mouse cursor drawn into a copy of the screen that is about to be
// presented (never into the screen itself, so captures never hold it): the
// 16 x 16 shape's screen mask ANDed into the palette indices beneath, then
// its cursor mask XORed, as the adapter's four colour planes take them.
#pragma once

#include <array>
#include <cstdint>

#include "platform/screen.h"

namespace quorblet {

// shape: words 0-15 the screen mask, 16-31 the cursor mask, a word a row,
// bit 15 the leftmost column. The shape's hot spot (hot_x, hot_y) goes on
// the pixel (x, y); parts off the screen are clipped.
void draw_cursor(Screen& frame, const std::array<std::uint16_t, 32>& shape, int hot_x, int hot_y, int x, int y);

}  // namespace quorblet
