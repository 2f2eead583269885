// The modal dialog engine, its keyboard reader and its mouse press handling.
#pragma once

#include <functional>

#include "platform/machine.h"
#include "toolkit/dialog_item.h"

namespace quorblet {

// Told when a check box or a radio button has just changed: the item's
// index and the dialog's origin. It may draw on the panel (a line saying
// what the change will do).
using DialogChanged = std::function<void(Machine& m, int item, int x, int y)>;

// Runs one dialog on the panel (x, y, w, h) with the Items items of D, whose
// positions are relative to (x, y). Returns the index of the push button
// that ended it, or after Escape the event result of that iteration (0
// unless a mouse press ended in it). The panel is left black. A list with
// no item that can take the focus (or no item at all) returns 0 at once
// without drawing. changed, when given, is told of each check or radio
// change as it is drawn.
int Dialog(Machine& m, int x, int y, int w, int h, DialogItem* D, int Items, const DialogChanged& changed = {});

// 0 when no key waits; otherwise the key code, an extended key as its
// second code plus 256 (Shift-Tab 271, Home 327, Left 331, Right 333,
// End 335, Insert 338, Delete 339).
int ReadKeys(Machine& m);

// Follows a left-button press on an item that answers the mouse until every
// button is up. 0: no press on such an item; i: pressed item i released
// inside it; -i: released outside it.
int ReadMouse(Machine& m, DialogItem* D, int x, int y, int Items, int cF, int EK);

// The pressed and the released look of an item (push buttons, check boxes,
// radio buttons; other kinds draw nothing).
void PushItem(Machine& m, DialogItem D, int x, int y);
void DrawItem(Machine& m, DialogItem D, int x, int y);

}  // namespace quorblet
