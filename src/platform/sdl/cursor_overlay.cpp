// The cursor overlay on the presented frame.
#include "platform/sdl/cursor_overlay.h"

#include "platform/sdl/frame.h"

namespace quorblet {

void draw_cursor(const Screen& screen, const std::array<std::uint16_t, 32>& shape, int hot_x, int hot_y,
                 int x, int y, std::uint32_t* pixels, int pitch) {
  const int left = x - hot_x;
  const int top = y - hot_y;
  for (int row = 0; row < 16; ++row) {
    const int sy = top + row;
    if (sy < 0 || sy >= kScreenHeight) continue;
    const std::uint16_t and_mask = shape[row];
    const std::uint16_t xor_mask = shape[16 + row];
    for (int col = 0; col < 16; ++col) {
      const int sx = left + col;
      if (sx < 0 || sx >= kScreenWidth) continue;
      const unsigned bit = 0x8000u >> col;
      const bool keep = (and_mask & bit) != 0;
      const bool flip = (xor_mask & bit) != 0;
      if (keep && !flip) continue;
      // All four colour planes take the mask bit alike: AND with 0 gives
      // black (index 0), XOR with 1 inverts every plane (index ^ 15).
      unsigned index = keep ? (screen.at(sx, sy) & 15u) : 0u;
      if (flip) index ^= 15u;
      pixels[static_cast<std::ptrdiff_t>(sy) * pitch + sx] = kVgaXrgb[index];
    }
  }
}

}  // namespace quorblet
