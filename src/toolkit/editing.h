// The editing state of the focused text field inside one dialog: caret,
// selection, insert/overwrite mode and the caret blink counter.
#pragma once

#include <cstdint>

#include "platform/machine.h"
#include "toolkit/dialog_item.h"
#include "toolkit/field.h"

namespace quorblet {

struct FieldEditor {
  _fieldJ TextBox{0, 0, 0, 0, 0, 0, 0, nullptr};
  int cursor = 0;
  int virgin = 1;      // 1 while the whole text is selected
  int insmode = 1;     // 1 insert, 0 overwrite; kept across fields
  std::int16_t s = 0;  // blink counter, in loop iterations; may wrap

  // The field takes the focus: caret at 0, whole text selected (an empty
  // text has nothing to select and shows the caret at once).
  void enter(Machine& m, DialogItem D);
  // One key code of the loop (0 when none came).
  void key(Machine& m, DialogItem D, int k, int x, int y);
  // One iteration of the caret blink: shown 2000 iterations, hidden 1000.
  void blink(Machine& m, DialogItem D, int x, int y);

 private:
  void edit_key(Machine& m, DialogItem D, int k, int x, int y);
  void replace_selection(Machine& m, DialogItem D, int x, int y);
  void release_selection(Machine& m, DialogItem D, int x, int y);
  void type(Machine& m, DialogItem D, int k, int x, int y);
  void erase_forward(Machine& m, DialogItem D, int x, int y);
  void erase_back(Machine& m, DialogItem D, int x, int y);
};

}  // namespace quorblet
