// Pages of a tall picture drawn on headless screens.
#include "report/raster_picture.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/headless_backend.h"
#include "platform/machine.h"

namespace quorblet::report {

// Runs draw once for every page, on a new machine and shifted up by the page's top row, so draw
// must make the same calls each time. A height of zero or less gives an empty result without
// calling draw.
std::vector<std::uint8_t> DrawRaster(int height, const std::function<void(Canvas&)>& draw) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(std::max(height, 0)) * kScreenWidth);
  for (int top = 0; top < height; top += kScreenHeight) {
    HeadlessBackend backend;
    auto machine = std::make_unique<Machine>(backend);
    int driver = 0, mode = 0;
    machine->gfx.initgraph(&driver, &mode, "");
    RasterCanvas screen(machine->gfx);
    ShiftedCanvas page(screen, top);
    draw(page);
    // The last page may be partial: with 480 rows a screen, height 684 keeps 480 rows, then 204.
    const int rows = std::min(kScreenHeight, height - top);
    std::memcpy(pixels.data() + static_cast<std::size_t>(top) * kScreenWidth, machine->gfx.screen().row(0),
                static_cast<std::size_t>(rows) * kScreenWidth);
  }
  return pixels;
}

}  // namespace quorblet::report
