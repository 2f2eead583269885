// The mouse cursor drawn over a presented frame (never into the screen
// itself): the 16 x 16 shape's screen mask ANDed into the pixels beneath,
// then its cursor mask XORed, on the palette indices as the adapter would,
// and the result written as 32-bit pixels into the frame.
#pragma once

#include <array>
#include <cstdint>

#include "platform/screen.h"

namespace quorblet {

// shape: words 0-15 the screen mask, 16-31 the cursor mask, a word a row,
// bit 15 the leftmost column. The shape's hot spot (hot_x, hot_y) goes on
// the screen pixel (x, y); parts off the screen are clipped. `pixels` is the
// frame made from `screen`, rows `pitch` pixels apart.
void draw_cursor(const Screen& screen, const std::array<std::uint16_t, 32>& shape, int hot_x, int hot_y,
                 int x, int y, std::uint32_t* pixels, int pitch);

}  // namespace quorblet
