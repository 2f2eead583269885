// The library's built-in 8 x 8 text font: one bitmap a printable character.
#pragma once

#include <array>
#include <cstdint>

namespace quorblet {

inline constexpr int kGlyphSize = 8;  // every glyph cell is 8 x 8 pixels

// One glyph: eight rows from the top, bit 7 of a row the leftmost column.
using Glyph = std::array<std::uint8_t, kGlyphSize>;

// The glyph of a character. ASCII 32..126 have their own pictures; every other
// code (control characters, 127 and above) is a blank cell.
const Glyph& glyph(char c);

}  // namespace quorblet
