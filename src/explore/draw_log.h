// The creatures drawn in the last tick, in the order they were drawn, and
// which of them the eye sees at a pixel of the screen.
#pragma once

#include <vector>

#include "sim/animal.h"

namespace quorblet {

class DrawLog {
 public:
  DrawLog();

  // A new tick begins: what the last one drew is forgotten.
  void Clear() { drawn_.clear(); }
  // The creature as it is drawn now: an icon while it lives, the white wipe
  // of its square on its death tick, nothing later.
  void Add(const _animal& a);

  // The creature whose icon shows at (x, y): the last drawing of the tick
  // whose square holds the pixel, when that drawing was an icon (a wipe
  // drawn later shows white there). Null when none shows. Every coloured
  // pixel of an older drawing is covered by its creature's drawing of this
  // tick, so the last tick's drawings are all that can show.
  const _animal* At(int x, int y) const;

  int size() const { return static_cast<int>(drawn_.size()); }

 private:
  struct Drawn {
    const _animal* animal;         // null for a wipe
    int left, top, right, bottom;  // the square, corners included
  };
  std::vector<Drawn> drawn_;
};

}  // namespace quorblet
