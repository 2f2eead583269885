// Push buttons: a light grey raised box with its caption centred (Button),
// or sunken with the caption one pixel right and down (PushButton).
#pragma once

#include "platform/machine.h"
#include "toolkit/dialog_item.h"

namespace quorblet {

// (x, y) is the dialog origin; the item's own x and y are added to it.
void Button(Machine& m, DialogItem D, int x, int y);
void PushButton(Machine& m, DialogItem D, int x, int y);

}  // namespace quorblet
