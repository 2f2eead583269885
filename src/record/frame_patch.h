// What a frame of a recording stores: the rectangle that changed since the
// frame before, with the pixels that did not change in it made transparent
// when a colour is free for that (they then compress to almost nothing).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/screen.h"
#include "record/changed_box.h"

namespace quorblet {

struct FramePatch {
  PixelBox box{0, 0, 0, 0};
  // The palette index that leaves the pixel below as it was, or -1 for none.
  int transparent = -1;
  std::vector<std::uint8_t> pixels;  // box.width() x box.height(), row by row
};

// The patch that turns the picture previous into next; with no previous, the
// whole of next. Two equal screens give a single unchanged pixel, so that
// every frame is a picture of its own. The patch's buffer is reused, and its
// transparent colour (the frame before's) is the first tried.
void MakePatch(const Screen* previous, const Screen& next, FramePatch& patch);

}  // namespace quorblet
