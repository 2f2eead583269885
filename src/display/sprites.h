// The sprite cache: the seven creature icons, each painted once and captured
// into an image of its own, and the start-up that builds it.
#pragma once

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
      &SpriteCache::MaleYoung,   &SpriteCache::MaleAdult, &SpriteCache::MaleOld,
      &SpriteCache::FemaleYoung, &SpriteCache::FemaleAdult, &SpriteCache::FemaleOld,
      &SpriteCache::Pregnant};
  const std::uint8_t* image(int n) const { return (this->*kOrder[n]).get(); }

  // Makes the n-th sprite allocation (0 to 6, in cache order) fail.
  int fail_allocation = -1;
};

// Enters 640 x 480 graphics and builds the cache. When a sprite buffer cannot
// be allocated it stops at once, names the buffer in *place and returns false:
// nothing is ever captured into a missing buffer.
bool GraphicsInit(Machine& m, SpriteCache& cache, const char** place);

}  // namespace quorblet
