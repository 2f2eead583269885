// Showing a dialog over the run's screen and putting the screen back.
#include "explore/dialog_box.h"

#include "toolkit/dialog.h"

namespace quorblet {

namespace {

// The library's drawing state, which a dialog's painters change as they go
// (a focus mark leaves the line style dotted, say).
struct DrawingState {
  int color, fill_pattern, fill_color, line_style, horiz, vert, x, y;

  static DrawingState Of(const Graphics& g) {
    return {g.getcolor(),   g.fill_pattern(), g.fill_color(), g.line_style(),
            g.text_horiz(), g.text_vert(),    g.getx(),       g.gety()};
  }
  void Restore(Graphics& g) const {
    g.setcolor(color);
    g.setfillstyle(fill_pattern, fill_color);
    g.setlinestyle(line_style, 1, 1);
    g.settextjustify(horiz, vert);
    g.moveto(x, y);
  }
};

}  // namespace

int ShowDialog(DisplaySeam& seam, DialogBox box, DialogItem* items, int count, PortHeap heap,
               const DialogChanged& changed) {
  Machine& m = seam.machine();
  void* under = nullptr;
  if (!copy_port(m, box.x, box.y, box.w, box.h, &under, heap)) return kDialogOutOfMemory;
  const DrawingState state = DrawingState::Of(m.gfx);
  const int result = Dialog(m, box.x, box.y, box.w, box.h, items, count, changed);
  copy_port_back(m, box.x, box.y, box.w, box.h, &under, heap);
  state.Restore(m.gfx);
  seam.ScreenChanged();
  return result;
}

}  // namespace quorblet
