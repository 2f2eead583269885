// Mouse presses in a dialog: the pressed and released looks of an item and
// following a press until the buttons are let go.
#include "toolkit/bevel.h"
#include "toolkit/button.h"
#include "toolkit/dialog.h"
#include "toolkit/field.h"
#include "toolkit/glyphs.h"

namespace quorblet {

namespace {

bool answers_mouse(DialogItem D) {
  return D->type == kTextField || D->type == kPushButton || D->type == kCheckBox || D->type == kRadioButton;
}

bool hit(DialogItem D, int x, int y, int column, int row) {
  return InBox(column, row, x + D->x, y + D->y, D->w, D->h) != 0;
}

void read_pointer(Machine& m, MouseRegs& r) {
  r = MouseRegs{};
  r.ax = 3;
  m.mouse.int33(r);
}

void default_frame(Machine& m, DialogItem E, int x, int y, int a) { EKey(m, x + E->x, y + E->y, E->w, E->h, a); }

}  // namespace

void PushItem(Machine& m, DialogItem D, int x, int y) {
  const int FX = x + D->x;
  const int FY = y + D->y;
  switch (D->type) {
    case kPushButton:
      PushButton(m, D, x, y);
      break;
    case kCheckBox:
      UnCheck(m, FX, FY);
      PushCheck(m, FX, FY);
      break;
    case kRadioButton:
      PushRadio(m, FX, FY);
      break;
    default:
      break;
  }
}

void DrawItem(Machine& m, DialogItem D, int x, int y) {
  const int FX = x + D->x;
  const int FY = y + D->y;
  switch (D->type) {
    case kPushButton:
      Button(m, D, x, y);
      break;
    case kCheckBox:
      if (D->setto == 0) {
        UnCheck(m, FX, FY);
      } else {
        Check(m, FX, FY);
      }
      break;
    case kRadioButton:
      if (D->setto == 0) {
        RadioOff(m, FX, FY);
      } else {
        RadioOn(m, FX, FY);
      }
      break;
    default:
      break;
  }
}

int ReadMouse(Machine& m, DialogItem* D, int x, int y, int Items, int cF, int EK) {
  MouseRegs r;
  read_pointer(m, r);
  if ((r.bx & 1) == 0) return 0;

  // Labels and ridges are passed over, so a frame around a button does not
  // hide it; of two overlapping items the lower index wins.
  int i = 0;
  while (i < Items && !(answers_mouse(D[i]) && hit(D[i], x, y, r.cx, r.dx))) ++i;
  if (i == Items) return 0;

  const bool button = D[i]->type == kPushButton;
  PushItem(m, D[i], x, y);
  Focus(m, D[cF], 0, x, y);
  Focus(m, D[i], button ? 2 : 1, x, y);
  if (D[cF]->type == kPushButton && !button) {
    default_frame(m, D[EK], x, y, 1);
  } else if (D[cF]->type != kPushButton && button && i != EK) {
    default_frame(m, D[EK], x, y, 0);
  }

  // Started with the left button, the press lasts while any button is down.
  int up = 0;
  while (r.bx != 0) {
    read_pointer(m, r);
    const bool inside = hit(D[i], x, y, r.cx, r.dx);
    if (up == 1 && inside) {
      PushItem(m, D[i], x, y);
      if (button) Focus(m, D[i], 2, x, y);
      up = 0;
    } else if (up == 0 && !inside) {
      DrawItem(m, D[i], x, y);
      if (button) Focus(m, D[i], 1, x, y);
      up = 1;
    }
  }

  MouseRegs release;
  release.ax = 6;
  release.bx = 0;
  m.mouse.int33(release);
  if (up == 0) DrawItem(m, D[i], x, y);
  return hit(D[i], x, y, release.cx, release.dx) ? i : -i;
}

}  // namespace quorblet
