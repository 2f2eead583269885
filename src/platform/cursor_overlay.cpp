// The cursor overlay on a frame copy.
#include "platform/cursor_overlay.h"

namespace quorblet {

void draw_cursor(Screen& frame, const std::array<std::uint16_t, 32>& shape, int hot_x, int hot_y, int x, int y) {
  const int left = x - hot_x;
  const int top = y - hot_y;
  for (int row = 0; row < 16; ++row) {
    const int sy = top + row;
    if (sy < 0 || sy >= kScreenHeight) continue;
    // A mask bit acts on all four planes alike: AND with 0 gives black
    // (index 0), XOR with 1 inverts every plane (index ^ 15).
    const std::uint16_t and_mask = shape[row];
    const std::uint16_t xor_mask = shape[16 + row];
    std::uint8_t* pixels = frame.row(sy);
    for (int col = 0; col < 16; ++col) {
      const int sx = left + col;
      if (sx < 0 || sx >= kScreenWidth) continue;
      const unsigned bit = 0x8000u >> col;
      unsigned index = (and_mask & bit) != 0 ? (pixels[sx] & 15u) : 0u;
      if ((xor_mask & bit) != 0) index ^= 15u;
      pixels[sx] = static_cast<std::uint8_t>(index);
    }
  }
}

}  // namespace quorblet
