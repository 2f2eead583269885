// A toolkit dialog shown over the screen of a run between two ticks: the
// region under it saved before and put back exactly after, and the window
// told that a dialog is open while it is.
#pragma once

#include <climits>

#include "display/display_seam.h"
#include "platform/run_controls.h"
#include "toolkit/dialog.h"
#include "toolkit/dialog_item.h"
#include "toolkit/port.h"

namespace quorblet {

// A dialog's panel on the screen: columns x to x + w, rows y to y + h.
struct DialogBox {
  int x, y, w, h;
};

// What ShowDialog returns when there is no memory to save the region under
// the box: the dialog is not shown and the screen is untouched.
inline constexpr int kDialogOutOfMemory = INT_MIN;

// Saves the region of the box, runs the dialog on it and puts the region
// back; returns what Dialog returned. The display seam is told that the
// screen was drawn on, though every pixel is back as it was. The drawing
// state a dialog sets (line style, colours, fill, justification, position)
// is put back as well. changed is the Dialog's.
int ShowDialog(DisplaySeam& seam, DialogBox box, DialogItem* items, int count, PortHeap heap = {},
               const DialogChanged& changed = {});

// While one lives, the window (when there is one) treats the run as in a
// dialog: polls at a dialog's rate, no pause, no wheel.
class DialogTime {
 public:
  explicit DialogTime(RunControls* controls) : controls_(controls) {
    if (controls_ != nullptr) controls_->set_dialog_open(true);
  }
  ~DialogTime() {
    if (controls_ != nullptr) controls_->set_dialog_open(false);
  }
  DialogTime(const DialogTime&) = delete;
  DialogTime& operator=(const DialogTime&) = delete;

 private:
  RunControls* controls_;
};

}  // namespace quorblet
