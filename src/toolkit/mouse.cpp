// Mouse driver access through the interrupt 33h services.
#include "toolkit/mouse.h"

namespace quorblet {

namespace {

void issue(Machine& m, int service) {
  MouseRegs r;
  r.ax = service;
  m.mouse.int33(r);
}

// Reset, shape, vertical then horizontal range, and show only when the reset
// found a driver. The shape and ranges are set either way.
void set_up(Machine& m, int bottom) {
  MouseRegs r;
  r.ax = 0;
  m.mouse.int33(r);
  const int present = r.ax;

  MouseRegs shape;
  shape.ax = 9;
  shape.bx = 1;
  shape.cx = 1;
  shape.es_dx = mask.data();
  m.mouse.int33(shape);

  MouseRegs vertical;
  vertical.ax = 8;
  vertical.cx = 0;
  vertical.dx = bottom;
  m.mouse.int33(vertical);

  MouseRegs horizontal;
  horizontal.ax = 7;
  horizontal.cx = 0;
  horizontal.dx = 640;
  m.mouse.int33(horizontal);

  if (present != 0) issue(m, 1);
}

}  // namespace

void mouse(Machine& m) { set_up(m, 350); }

void mouseHI(Machine& m) { set_up(m, 480); }

void mouse_on(Machine& m) { issue(m, 1); }

void mouse_off(Machine& m) { issue(m, 2); }

}  // namespace quorblet
