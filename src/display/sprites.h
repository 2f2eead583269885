// The sprite cache: the seven creature icons, each painted once and captured
// into an image of its own, and the start-up that builds it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/machine.h"

namespace quorblet {

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
using ImageBuffer = std::unique_ptr<std::uint8_t[], FreeDeleter>;

struct SpriteCache {
  ImageBuffer MaleYoung;
  ImageBuffer MaleAdult;
  ImageBuffer MaleOld;
  ImageBuffer FemaleYoung;
  ImageBuffer FemaleAdult;
  ImageBuffer FemaleOld;
  ImageBuffer Pregnant;

  // The cache's order, in which the images are built and numbered.
  static constexpr ImageBuffer SpriteCache::*kOrder[7] = {
      &SpriteCache::MaleYoung,   &SpriteCache::MaleAdult, &SpriteCache::MaleOld, &SpriteCache::FemaleYoung,
      &SpriteCache::FemaleAdult, &SpriteCache::FemaleOld, &SpriteCache::Pregnant};
  const std::uint8_t* image(int n) const { return (this->*kOrder[n]).get(); }

  // Each icon again with its strength spot painted in, in every spot colour
  // the rules' strengths give (0 to 9): the usual drawing of a creature is
  // then one image copy instead of a copy and four single pixels. Held here
  // rather than allocated, so that building them cannot fail.
  static constexpr int kSpots = 10;
  static constexpr std::size_t kIconBytes = 4 + 12 * 12;  // header and pixels
  std::array<std::array<std::uint8_t, kIconBytes>, 7 * kSpots> spotted{};
  bool spots_ready = false;  // set once they are built
  const std::uint8_t* with_spot(int n, int colour) const { return spotted[n * kSpots + colour].data(); }

  // Makes the n-th sprite allocation (0 to 6, in cache order) fail.
  int fail_allocation = -1;
};

// The strength spot over an icon: its columns c8, c9 and rows r2, r3, in
// the order a creature's drawing paints them.
inline void PaintSpot(Graphics& g, int c8, int c9, int r2, int r3, int colour) {
  g.putpixel(c8, r2, colour);
  g.putpixel(c8, r3, colour);
  g.putpixel(c9, r2, colour);
  g.putpixel(c9, r3, colour);
}

// Enters 640 x 480 graphics and builds the cache. When a sprite buffer cannot
// be allocated it stops at once, names the buffer in *place and returns false:
// nothing is ever captured into a missing buffer.
bool GraphicsInit(Machine& m, SpriteCache& cache, const char** place);

}  // namespace quorblet
