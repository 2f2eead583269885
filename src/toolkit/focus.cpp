// Focus marks of every item kind and the default-button frame.
#include <cstring>

#include "toolkit/field.h"
#include "toolkit/mouse.h"

namespace quorblet {

namespace {

void closed_path(Graphics& g, int left, int top, int right, int bottom) {
  g.moveto(left, top);
  g.lineto(right, top);
  g.lineto(right, bottom);
  g.lineto(left, bottom);
  g.lineto(left, top);
}

int length(DialogItem D) { return static_cast<int>(std::strlen(D->input)); }

// A dotted rectangle around the label right of a check box or radio glyph.
void label_mark(Graphics& g, DialogItem D, int FX, int FY, int centre_dy) {
  const int lx = FX + 15;
  const int ly = FY + centre_dy;
  closed_path(g, lx, ly - 7, lx + 8 * length(D) + 4, ly + 5);
}

}  // namespace

void Focus(Machine& m, DialogItem D, int a, int x, int y) {
  Graphics& g = m.gfx;
  const int FX = x + D->x;
  const int FY = y + D->y;
  mouse_off(m);
  g.setlinestyle(DOTTED_LINE, 1, 1);
  g.setcolor(a == 0 ? 7 : 8);
  switch (D->type) {
    case kTextField: {
      // The mark is the whole text shown selected: white on black. The
      // pressed value 2 is meant for push buttons; here it keeps the colour
      // chosen above and the fill in force.
      if (a == 0) {
        g.setcolor(8);
        g.setfillstyle(SOLID_FILL, 7);
      } else if (a == 1) {
        g.setcolor(15);
        g.setfillstyle(SOLID_FILL, 0);
      }
      g.settextjustify(LEFT_TEXT, TOP_TEXT);
      // A field that takes the focus shows its text from the start, where
      // the caret will stand.
      if (a == 1) D->first = 0;
      char shown[256];
      const char* text = ShownText(D, shown, sizeof shown);
      const int t = static_cast<int>(std::strlen(text));
      if (t > 0) {
        g.bar(FX + 2, FY + 2, FX + 8 * t + 2, FY + 11);
        g.moveto(FX + 3, FY + 3);
        g.outtext(text);
      } else if (a == 0) {
        g.bar(FX + 2, FY + 2, FX + 2, FY + 11);  // a caret standing at 0
      }
      break;
    }
    case kPushButton: {
      int cx = FX + D->w / 2;
      int cy = FY + D->h / 2 + 1;
      if (a == 2) {  // follows the caption of a pressed button
        ++cx;
        ++cy;
      }
      const int e = 4 * length(D) + 2;
      closed_path(g, cx - e, cy - 7, cx + e, cy + 5);
      EKey(m, FX, FY, D->w, D->h, a);
      break;
    }
    case kCheckBox:
      label_mark(g, D, FX, FY, 6);
      break;
    case kRadioButton:
      label_mark(g, D, FX, FY, 8);
      break;
    default:
      break;
  }
  mouse_on(m);
}

void EKey(Machine& m, int x, int y, int w, int h, int a) {
  Graphics& g = m.gfx;
  mouse_off(m);
  g.setlinestyle(SOLID_LINE, 1, 1);
  g.setcolor(a != 0 ? 0 : 7);
  closed_path(g, x - 1, y - 1, x + w + 1, y + h + 1);
  // The outer ring lacks its corner pixels, which rounds the frame.
  g.moveto(x - 1, y - 2);
  g.lineto(x + w + 1, y - 2);
  g.moveto(x + w + 2, y - 1);
  g.lineto(x + w + 2, y + h + 1);
  g.moveto(x + w + 1, y + h + 2);
  g.lineto(x - 1, y + h + 2);
  g.moveto(x - 2, y + h + 1);
  g.lineto(x - 2, y - 1);
  mouse_on(m);
}

}  // namespace quorblet
