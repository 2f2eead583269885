// Raised and sunken boxes, ridge frames, wells and the box hit test.
#include "toolkit/bevel.h"

#include <cstdint>

#include "toolkit/mouse.h"

namespace quorblet {

void Depth(Machine& m, int x, int y, int w, int h, int type, int pix, int c) {
  Graphics& g = m.gfx;
  mouse_off(m);
  g.setfillstyle(SOLID_FILL, c);
  g.bar(x, y, x + w, y + h);
  const int a = type == 0 ? 8 : 15;  // top and left
  const int b = type == 0 ? 15 : 8;  // right and bottom
  // Rings are not clamped: a thickness past half the box keeps the formulas.
  for (int i = 0; i < pix; ++i) {
    g.moveto(x + i, y + i);
    g.setcolor(a);
    g.lineto(x + w - i, y + i);
    g.setcolor(b);
    g.lineto(x + w - i, y + h - i);
    g.lineto(x + i, y + h - i);
    g.setcolor(a);
    g.lineto(x + i, y + i);
  }
  mouse_on(m);
}

void Ridge(Machine& m, int x, int y, int w, int h, int type, int color) {
  Graphics& g = m.gfx;
  mouse_off(m);
  const int first = type == 0 ? color : 8;
  const int second = type == 0 ? 8 : color;
  g.setcolor(first);
  g.moveto(x, y);
  g.lineto(x + w, y);
  g.lineto(x + w, y + h);
  g.lineto(x, y + h);
  g.lineto(x, y);
  g.setcolor(second);
  g.moveto(x + 1, y + 1);
  g.lineto(x + w + 1, y + 1);
  g.lineto(x + w + 1, y + h + 1);
  g.lineto(x + 1, y + h + 1);
  g.lineto(x + 1, y + 1);
  mouse_on(m);
}

void Well(Machine& m, int x, int y, int r, int type) {
  Graphics& g = m.gfx;
  mouse_off(m);
  g.setcolor(type == 0 ? 15 : 8);
  g.circle(x, y, r);
  g.setcolor(type == 0 ? 8 : 15);
  g.circle(x + 1, y + 1, r);
  mouse_on(m);
}

int InBox(int x, int y, int bx, int by, int bw, int bh) {
  const auto s = [](int v) { return static_cast<std::int16_t>(v); };
  if (!(s(x) > s(bx))) return 0;
  if (!(s(s(bx) + s(bw)) > s(x))) return 0;
  if (!(s(y) > s(by))) return 0;
  if (!(s(s(by) + s(bh)) > s(y))) return 0;
  return -1;
}

}  // namespace quorblet
