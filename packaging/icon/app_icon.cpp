// The desktop icon from a captured sprite: background found by filling from
// the border, cropped, scaled by nearest neighbour with a whole factor.
#include "app_icon.h"

#include <algorithm>
#include <cstring>

#include "display/sprites.h"
#include "platform/headless_backend.h"
#include "platform/machine.h"

namespace quorblet {

namespace {

constexpr int kSide = 12;
constexpr std::uint8_t kWhite = 15;  // the scratch square the icons are painted on

// Marks the white pixels connected to the sprite's border, diagonals
// included: a white pixel between the body and the stalk that touches the
// outside only at a corner is background too, while the highlights within
// an adult's body stay white (a young creature's one touches the outside at
// a corner).
std::array<bool, kSide * kSide> Background(const SpritePixels& sprite) {
  std::array<bool, kSide * kSide> outside{};
  std::vector<int> todo;
  auto visit = [&](int x, int y) {
    if (x < 0 || x >= kSide || y < 0 || y >= kSide) return;
    const int i = y * kSide + x;
    if (outside[i] || sprite[i] != kWhite) return;
    outside[i] = true;
    todo.push_back(i);
  };
  for (int k = 0; k < kSide; ++k) {
    visit(k, 0);
    visit(k, kSide - 1);
    visit(0, k);
    visit(kSide - 1, k);
  }
  while (!todo.empty()) {
    const int i = todo.back();
    todo.pop_back();
    const int x = i % kSide, y = i / kSide;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) visit(x + dx, y + dy);
    }
  }
  return outside;
}

}  // namespace

std::optional<SpritePixels> CaptureSprite(int n) {
  if (n < 0 || n >= 7) return std::nullopt;
  HeadlessBackend backend;
  Machine machine(backend);
  SpriteCache cache;
  const char* place = nullptr;
  if (!GraphicsInit(machine, cache, &place)) return std::nullopt;
  const std::uint8_t* image = cache.image(n);
  // The image header: width and height, 16 bits each, little-endian.
  if (image[0] != kSide || image[1] != 0 || image[2] != kSide || image[3] != 0) return std::nullopt;
  SpritePixels pixels;
  std::memcpy(pixels.data(), image + 4, pixels.size());
  return pixels;
}

std::optional<RgbaImage> AppIcon(const SpritePixels& sprite, int size) {
  const auto outside = Background(sprite);
  int left = kSide, top = kSide, right = -1, bottom = -1;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      if (outside[y * kSide + x]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;  // nothing but background
  const int width = right - left + 1, height = bottom - top + 1;
  const int scale = size / std::max(width, height);
  if (scale < 1) return std::nullopt;
  const int x0 = (size - scale * width) / 2, y0 = (size - scale * height) / 2;

  RgbaImage icon;
  icon.width = icon.height = size;
  icon.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
  for (int y = 0; y < scale * height; ++y) {
    for (int x = 0; x < scale * width; ++x) {
      const int i = (top + y / scale) * kSide + left + x / scale;
      if (outside[i]) continue;
      const Rgb& c = kVgaPalette[sprite[i] & 15];
      std::uint8_t* p = &icon.rgba[(static_cast<std::size_t>(y0 + y) * size + x0 + x) * 4];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 255;
    }
  }
  return icon;
}

}  // namespace quorblet
