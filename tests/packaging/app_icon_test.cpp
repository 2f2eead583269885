// The desktop icon: drawn from the adult male's sprite as the graphics
// start-up captures it, background transparent, scaled by whole pixels.
#include "app_icon.h"

#include <gtest/gtest.h>

#include "display/icons.h"
#include "platform/graphics.h"

namespace quorblet {
namespace {

constexpr int kMaleAdult = 1;  // in the sprite cache's order

struct Pixel {
  int r, g, b, a;
  bool operator==(const Pixel&) const = default;
};

Pixel At(const RgbaImage& icon, int x, int y) {
  const std::uint8_t* p = &icon.rgba[(static_cast<std::size_t>(y) * icon.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// The sprite's pixel (column, row) covers this square of the icon: the
// adult male fills columns and rows 1 to 10 of its 12 x 12 square.
struct Block {
  int x, y, side;
};
Block BlockOf(int size, int column, int row) {
  const int scale = size / 10, offset = (size - 10 * scale) / 2;
  return {offset + (column - 1) * scale, offset + (row - 1) * scale, scale};
}

void ExpectBlock(const RgbaImage& icon, Block b, Pixel want) {
  for (int y = b.y; y < b.y + b.side; ++y) {
    for (int x = b.x; x < b.x + b.side; ++x) {
      ASSERT_EQ(At(icon, x, y), want) << "at " << x << "," << y;
    }
  }
}

constexpr Pixel kClear{0, 0, 0, 0};
constexpr Pixel kWhite{255, 255, 255, 255};
constexpr Pixel kLightMagenta{255, 85, 255, 255};
constexpr Pixel kLightBlue{85, 85, 255, 255};
constexpr Pixel kDarkGrey{85, 85, 85, 255};

TEST(AppIcon, CapturesTheAdultMaleAsItsPainterDrawsIt) {
  Graphics g;
  g.setfillstyle(SOLID_FILL, 15);
  g.bar(0, 0, 11, 11);
  _MaleAdult(g, 0, 0);
  const auto sprite = CaptureSprite(kMaleAdult);
  ASSERT_TRUE(sprite.has_value());
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) EXPECT_EQ((*sprite)[y * 12 + x], g.getpixel(x, y)) << x << "," << y;
  }
  EXPECT_FALSE(CaptureSprite(7).has_value());
}

TEST(AppIcon, EveryUsualSizeIsTheSpriteInWholePixels) {
  const auto sprite = CaptureSprite(kMaleAdult);
  ASSERT_TRUE(sprite.has_value());
  for (int size : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const auto icon = AppIcon(*sprite, size);
    ASSERT_TRUE(icon.has_value());
    ASSERT_EQ(icon->width, size);
    ASSERT_EQ(icon->height, size);
    ASSERT_EQ(icon->rgba.size(), static_cast<std::size_t>(size) * size * 4);
    // Every sprite pixel a uniform square: background clear, the rest in
    // its VGA colour, fully opaque.
    for (int row = 1; row <= 10; ++row) {
      for (int column = 1; column <= 10; ++column) {
        const Block b = BlockOf(size, column, row);
        const Pixel first = At(*icon, b.x, b.y);
        ExpectBlock(*icon, b, first);
        if (first.a != 0) {
          const Rgb& c = kVgaPalette[(*sprite)[row * 12 + column]];
          EXPECT_EQ(first, (Pixel{c.r, c.g, c.b, 255})) << column << "," << row;
        }
      }
    }
    ExpectBlock(*icon, BlockOf(size, 8, 2), kLightMagenta);  // the head
    ExpectBlock(*icon, BlockOf(size, 2, 6), kLightBlue);     // the body
    ExpectBlock(*icon, BlockOf(size, 9, 10), kDarkGrey);     // the stalk's foot
    ExpectBlock(*icon, BlockOf(size, 5, 5), kWhite);         // a highlight within the body
    ExpectBlock(*icon, BlockOf(size, 7, 4), kClear);         // touches the outside at a corner
    ExpectBlock(*icon, BlockOf(size, 1, 1), kClear);
    // Nothing outside the creature's square.
    const Block first = BlockOf(size, 1, 1);
    const int end = first.x + 10 * first.side;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const bool inside = x >= first.x && x < end && y >= first.y && y < end;
        if (!inside) {
          ASSERT_EQ(At(*icon, x, y), kClear) << x << "," << y;
        }
      }
    }
  }
}

TEST(AppIcon, NothingWhenTheCreatureDoesNotFit) {
  const auto sprite = CaptureSprite(kMaleAdult);
  ASSERT_TRUE(sprite.has_value());
  EXPECT_FALSE(AppIcon(*sprite, 9).has_value());
  EXPECT_TRUE(AppIcon(*sprite, 10).has_value());
  SpritePixels blank;
  blank.fill(15);
  EXPECT_FALSE(AppIcon(blank, 64).has_value());
}

}  // namespace
}  // namespace quorblet
