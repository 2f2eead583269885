// What changed between two frames: the regions to draw again, so that a
// frame in which a few creatures moved costs a few small rectangles.
#pragma once

#include <vector>

#include "platform/screen.h"
#include "platform/sdl/frame_scaler.h"

namespace quorblet {

// Rows are looked at in bands of this many; each band with a change gives
// one region, from its first to its last changed column and row.
inline constexpr int kDamageBand = 16;

// The changed regions of `now` against `before`, top to bottom; none when
// the two are equal.
std::vector<ScreenRegion> changed_regions(const Screen& now, const Screen& before);

}  // namespace quorblet
