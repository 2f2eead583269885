// Palette-index screen to 32-bit pixels.
#include "platform/sdl/frame.h"

namespace quorblet {

void screen_to_xrgb(const Screen& screen, std::uint32_t* pixels, int pitch) {
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* src = screen.row(y);
    // pitch counts 32-bit pixels, not bytes, so a byte pitch must be divided by 4 before the call.
    std::uint32_t* dst = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < kScreenWidth; ++x) dst[x] = kVgaXrgb[src[x] & 15];
  }
}

}  // namespace quorblet
