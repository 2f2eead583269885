// Showing a dialog over the run's screen and putting the screen back.
#include "explore/dialog_box.h"

#include "toolkit/dialog.h"
#include "toolkit/port.h"

namespace quorblet {

int ShowDialog(DisplaySeam& seam, DialogBox box, DialogItem* items, int count) {
  Machine& m = seam.machine();
  void* under = nullptr;
  copy_port(m, box.x, box.y, box.w, box.h, &under);
  const int result = Dialog(m, box.x, box.y, box.w, box.h, items, count);
  copy_port_back(m, box.x, box.y, box.w, box.h, &under);
  seam.ScreenChanged();
  return result;
}

}  // namespace quorblet
