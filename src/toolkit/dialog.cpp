// The modal dialog engine: panel and layout, focus, the event loop with
// keyboard dispatch and activation, and the keyboard reader.
#include "toolkit/dialog.h"

#include <cstdlib>

#include "platform/keys.h"
#include "toolkit/bevel.h"
#include "toolkit/button.h"
#include "toolkit/editing.h"
#include "toolkit/field.h"
#include "toolkit/glyphs.h"
#include "toolkit/mouse.h"

namespace quorblet {

namespace {

// Labels and ridges are passed over by the keyboard; an item of an unknown type still counts as a
// stop.
bool focus_stop(DialogItem D) { return D->type != kLabel && D->type != kRidge; }

// Walks from one item in steps of 1 or -1, wrapping at both ends, to the next stop. Adding Items
// keeps the remainder from going negative: with 5 items, a step of -1 from 0 gives 4. When from is
// the only stop, the walk comes back to it.
int next_stop(DialogItem* D, int Items, int from, int step) {
  int j = from;
  do {
    j = (j + step + Items) % Items;
  } while (!focus_stop(D[j]));
  return j;
}

// Handed through the lay_out calls of one dialog, so that a later button knows an earlier one has
// taken the frame.
struct Layout {
  int EK = 0;  // the first push button; 0 while the list has none
  int FB = 0;
};

void lay_out(Machine& m, DialogItem D, int i, int x, int y, Layout& layout) {
  Graphics& g = m.gfx;
  const int FX = x + D->x;
  const int FY = y + D->y;
  switch (D->type) {
    case kLabel:
      mouse_off(m);
      g.settextjustify(LEFT_TEXT, TOP_TEXT);
      g.setcolor(D->style);
      g.moveto(FX, FY);
      g.outtext(D->input);
      mouse_on(m);
      break;
    case kTextField:
      Display_Field(m, D, x, y);
      break;
    case kPushButton:
      Button(m, D, x, y);
      if (layout.FB == 0) {  // only the first button carries the frame
        layout.EK = i;
        EKey(m, FX, FY, D->w, D->h, 1);
        layout.FB = 1;
      }
      break;
    case kCheckBox:
      Depth(m, FX, FY, 10, 10, 0, 1, 15);
      if (D->setto == 1) Check(m, FX, FY);
      g.settextjustify(LEFT_TEXT, CENTER_TEXT);
      g.setcolor(D->style);
      g.moveto(FX + 18, FY + 6);
      mouse_off(m);
      g.outtext(D->input);
      mouse_on(m);
      break;
    case kRidge:
      Ridge(m, FX, FY, D->w, D->h, D->style, 15);
      break;
    case kRadioButton:
      if (D->setto == 1) {
        RadioOn(m, FX, FY);
      } else {
        RadioOff(m, FX, FY);
      }
      g.setcolor(D->style);
      g.settextjustify(LEFT_TEXT, CENTER_TEXT);
      g.moveto(FX + 18, FY + 8);
      mouse_off(m);
      g.outtext(D->input);
      mouse_on(m);
      break;
    default:
      break;
  }
}

void default_frame(Machine& m, DialogItem E, int x, int y, int a) { EKey(m, x + E->x, y + E->y, E->w, E->h, a); }

}  // namespace

int ReadKeys(Machine& m) {
  if (!m.kbhit()) return 0;
  const int code = m.getch();
  if (code != 0) return code;
  return ReadCode(static_cast<Extended>(m.getch()));
}

namespace {

// One dialog's run: its items, its origin, the default button and the item
// with the focus.
struct Run {
  Run(Machine& machine, DialogItem* items, int count, int left, int top)
      : m(machine), D(items), Items(count), x(left), y(top) {}

  Machine& m;
  DialogItem* D;
  int Items;
  int x, y;
  int EK = 0;  // the first push button
  int cF = 0;  // the item with the focus
  FieldEditor edit;

  // The panel and its items drawn, the focus on the first stop.
  void open(int w, int h) {
    Layout layout;
    Depth(m, x, y, w, h, 1, 2, 7);
    for (int i = 0; i < Items; ++i) lay_out(m, D[i], i, x, y, layout);
    EK = layout.EK;
    cF = next_stop(D, Items, cF, 1);
    Focus(m, D[cF], 1, x, y);
    if (D[cF]->type == kTextField) edit.enter(m, D[cF]);
  }

  // A key's event: Tab and Shift-Tab move the focus (-i), Enter presses the
  // focused button or the default one, Space the focused item (+i); in a
  // text field any other key edits it. ev is the mouse's event, kept when
  // the key makes none.
  int key_event(int k, int ev) {
    if (k == kTabKey) return -next_stop(D, Items, cF, 1);
    if (k == ReadCode(Extended::shift_tab)) return -next_stop(D, Items, cF, -1);
    if (k == kEnterKey) return D[cF]->type == kPushButton ? cF : EK;
    if (D[cF]->type == kTextField) {
      edit.key(m, D[cF], k, x, y);
      edit.blink(m, D[cF], x, y);
      return ev;
    }
    return k == 32 ? cF : ev;
  }

  // The focus moved to item t; the default button's frame follows it onto
  // another button and back.
  void focus(int t) {
    Focus(m, D[cF], 0, x, y);
    Focus(m, D[t], 1, x, y);
    const bool from_button = D[cF]->type == kPushButton;
    const bool to_button = D[t]->type == kPushButton;
    if (from_button && !to_button) {
      default_frame(m, D[EK], x, y, 1);
    } else if (!from_button && to_button && t != EK) {
      default_frame(m, D[EK], x, y, 0);
    }
    cF = t;
    if (D[t]->type == kTextField) edit.enter(m, D[t]);
  }

  // The focused item acted on: true for a push button, which ends the
  // dialog; a check box flips, a radio button is set and its group's other
  // cleared.
  bool activate(const DialogChanged& changed) {
    DialogItem F = D[cF];
    const int FX = x + F->x;
    const int FY = y + F->y;
    switch (F->type) {
      case kPushButton:
        return true;
      case kCheckBox:
        if (F->setto == 0) {
          F->setto = 1;
          Check(m, FX, FY);
        } else {
          F->setto = 0;
          UnCheck(m, FX, FY);
        }
        break;
      case kRadioButton:
        for (int j = 0; j < Items; ++j) {
          DialogItem R = D[j];
          if (R->type == kRadioButton && R->group == F->group && R->setto == 1) {
            R->setto = 0;
            RadioOff(m, x + R->x, y + R->y);
          }
        }
        F->setto = 1;
        RadioOn(m, FX, FY);
        break;
      default:
        return false;
    }
    if (changed) changed(m, cF, x, y);
    return false;
  }

  // The panel left black.
  void close(int w, int h) {
    mouse_off(m);
    m.gfx.setfillstyle(SOLID_FILL, 0);
    m.gfx.bar(x, y, x + w, y + h);
    mouse_on(m);
  }
};

}  // namespace

int Dialog(Machine& m, int x, int y, int w, int h, DialogItem* D, int Items, const DialogChanged& changed) {
  // Without an item that can take the focus the focus search could never
  // end and no key could act; such a list is refused before anything is
  // drawn.
  bool any_stop = false;
  for (int i = 0; i < Items; ++i) any_stop = any_stop || focus_stop(D[i]);
  if (!any_stop) return 0;

  Run run(m, D, Items, x, y);
  run.open(w, h);
  int k = 0;
  int ev = 0;  // the event result: +i activate item i, -i focus it only
  do {
    k = ReadKeys(m);
    ev = run.key_event(k, ReadMouse(m, D, x, y, Items, run.cF, run.EK));
    if (ev != 0) run.focus(std::abs(ev));
    // A push button ends the loop; its index is returned.
    if (ev > 0 && run.activate(changed)) k = kEscapeKey;
  } while (k != kEscapeKey);
  run.close(w, h);
  return ev;
}

}  // namespace quorblet
