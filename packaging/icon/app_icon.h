// The program's own icon for the desktop: a creature sprite as the display
// paints and captures it, its empty margin cut away, scaled up by whole
// pixels and centred on a transparent square.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace quorblet {

// A 12 x 12 sprite as palette indices, row by row.
using SpritePixels = std::array<std::uint8_t, 12 * 12>;

// The n-th sprite of the sprite cache (0 to 6, in the cache's order), painted
// and captured by the graphics start-up on a screen in memory. Empty when the
// start-up fails.
std::optional<SpritePixels> CaptureSprite(int n);

// Straight (not premultiplied) RGBA pixels, row by row.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The sprite on a size x size square: the white background reached from the
// sprite's border (diagonal steps included) is transparent (white enclosed by the creature stays
// white), the rest is cropped to its bounding box, scaled by the largest
// whole factor that fits, in the VGA colours, and centred. Empty when size
// is smaller than the creature.
std::optional<RgbaImage> AppIcon(const SpritePixels& sprite, int size);

}  // namespace quorblet
