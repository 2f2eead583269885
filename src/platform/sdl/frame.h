// The presented frame: the palette-index screen turned into 32-bit pixels
// (0x00RRGGBB) in the standard VGA colours, for the window's texture.
#pragma once

#include <array>
#include <cstdint>

#include "platform/screen.h"

namespace quorblet {

inline constexpr std::uint32_t xrgb(Rgb c) {
  return (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
}

// The 16 palette colours as 0x00RRGGBB.
inline constexpr std::array<std::uint32_t, 16> kVgaXrgb = [] {
  std::array<std::uint32_t, 16> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = xrgb(kVgaPalette[i]);
  return out;
}();

// Writes the whole screen into `pixels`, rows `pitch` pixels apart.
void screen_to_xrgb(const Screen& screen, std::uint32_t* pixels, int pitch);

}  // namespace quorblet
