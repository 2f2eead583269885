// Bevel frames: the toolkit's shading primitives (light from the top left:
// white edges towards it, dark grey edges away from it) and the hit test.
#pragma once

#include "platform/machine.h"

namespace quorblet {

// A box covering columns x..x+w and rows y..y+h filled with colour c and
// framed by pix bevel rings; type 0 sunken, any other value raised.
void Depth(Machine& m, int x, int y, int w, int h, int type, int pix, int c);
// Two one-pixel outlines, the second one pixel right and down; type 0 puts
// color first and dark grey second, any other type the other way round.
void Ridge(Machine& m, int x, int y, int w, int h, int type, int color);
// The etched effect of Ridge for a circle centred on (x, y).
void Well(Machine& m, int x, int y, int r, int type);
// -1 when (x, y) lies strictly inside the box (bx, by, bw, bh), else 0.
// Compared in 16-bit signed values, so an edge that wraps stays wrapped.
int InBox(int x, int y, int bx, int by, int bw, int bh);

}  // namespace quorblet
