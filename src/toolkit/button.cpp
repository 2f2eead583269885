// Push buttons at rest and pressed.
#include "toolkit/button.h"

#include "toolkit/bevel.h"
#include "toolkit/mouse.h"

namespace quorblet {

namespace {

// pressed: sunken bevel and the caption shifted one pixel right and down.
void paint(Machine& m, DialogItem D, int x, int y, bool pressed) {
  Graphics& g = m.gfx;
  const int X = x + D->x;
  const int Y = y + D->y;
  mouse_off(m);
  g.setlinestyle(SOLID_LINE, 1, 1);  // before Depth, so the bevel is solid
  Depth(m, X, Y, D->w, D->h, pressed ? 0 : 1, 2, 7);
  const int shift = pressed ? 1 : 0;
  g.moveto(X + D->w / 2 + shift, Y + D->h / 2 + 1 + shift);
  g.setcolor(8);
  g.settextjustify(CENTER_TEXT, CENTER_TEXT);
  // The caption is not clipped: a long one spills over the bevel.
  g.outtext(D->input);
  mouse_on(m);
}

}  // namespace

void Button(Machine& m, DialogItem D, int x, int y) { paint(m, D, x, y, false); }

void PushButton(Machine& m, DialogItem D, int x, int y) { paint(m, D, x, y, true); }

}  // namespace quorblet
