// A picture of the screen's width and any height drawn with the screen's
// graphics library: page by page, each page drawn whole on a screen of its
// own (the calls moved up to it and cut at its edges) and its rows kept,
// so that a picture of the screen's height is exactly the screen drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "report/canvas.h"

namespace quorblet::report {

// The palette indices of height rows (row after row) of what draw draws.
std::vector<std::uint8_t> DrawRaster(int height, const std::function<void(Canvas&)>& draw);

}  // namespace quorblet::report
