// The drawings of a tick, kept as squares, and the last one at a pixel.
#include "explore/draw_log.h"

#include "sim/world.h"

namespace quorblet {

DrawLog::DrawLog() { drawn_.reserve(static_cast<std::size_t>(WorldDef{}.capacity)); }

void DrawLog::Add(const _animal& a) {
  if (a.age > a.dead) return;
  const int left = static_cast<int>(a.x), top = static_cast<int>(a.y);
  if (a.age == a.dead) {
    // The wipe's corners are truncated from the sums, as the drawing forms them.
    drawn_.push_back({nullptr, left, top, static_cast<int>(a.x + 11), static_cast<int>(a.y + 11)});
  } else {
    drawn_.push_back({&a, left, top, left + 11, top + 11});
  }
}

const _animal* DrawLog::At(int x, int y) const {
  for (auto d = drawn_.rbegin(); d != drawn_.rend(); ++d) {
    if (x >= d->left && x <= d->right && y >= d->top && y <= d->bottom) return d->animal;
  }
  return nullptr;
}

}  // namespace quorblet
