// Mouse driver access: setting the driver up for a graphics screen with the
// toolkit's arrow cursor, and hiding and showing the cursor around drawing.
#pragma once

#include <array>
#include <cstdint>

#include "platform/machine.h"

namespace quorblet {

// The arrow cursor: words 0-15 the screen mask (ANDed into the screen),
// words 16-31 the cursor mask (XORed after), one word a row from the top,
// bit 15 the leftmost column. Hot spot at column 1, row 1.
inline constexpr std::array<std::uint16_t, 32> mask{{
    0x3FFF, 0x1FFF, 0x0FFF, 0x07FF, 0x03FF, 0x01FF, 0x00FF, 0x007F, 0x003F, 0x003F, 0x01FF,
    0x00FF, 0x10FF, 0xF87F, 0xF87F, 0xFC7F, 0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00,
    0x7E00, 0x7F00, 0x7F80, 0x7E00, 0x7C00, 0x4400, 0x0200, 0x0200, 0x0100, 0x0000,
}};

// Set-up for a 350-line screen: reset, arrow cursor, ranges 0-640 by 0-350,
// then show the cursor when a driver answered the reset.
void mouse(Machine& m);
// The same for a 480-line screen (vertical range 0-480).
void mouseHI(Machine& m);
// Show the cursor (the driver's hide counter rises by one, never above 0).
void mouse_on(Machine& m);
// Hide the cursor (the hide counter falls by one). Hide and show nest.
void mouse_off(Machine& m);

}  // namespace quorblet
