// The arena: the range of a creature's position (its icon's corner), in
// screen pixels. The world keeps its creatures within it, the display paints
// it, and the index of breeding males lays its cells over it.
#pragma once

#include <cstdint>

namespace quorblet {

struct Arena {
  std::int16_t x1, y1;  // the least position, left and top
  std::int16_t x2, y2;  // the greatest, right and bottom
};

inline constexpr Arena kArena{210, 110, 418, 289};

}  // namespace quorblet
