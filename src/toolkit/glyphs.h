// The changing insides of check boxes and radio buttons: fixed pixel
// pictures painted at (x, y), plus the white clearing of a check box.
#pragma once

#include "platform/machine.h"

namespace quorblet {

void Check(Machine& m, int x, int y);      // two-tone cross
void PushCheck(Machine& m, int x, int y);  // thin cross of a pressed box
void UnCheck(Machine& m, int x, int y);    // white 9 x 9 inside of the box
void RadioOn(Machine& m, int x, int y);    // ring with the coloured dot
void RadioOff(Machine& m, int x, int y);   // ring with a light grey dot area
void PushRadio(Machine& m, int x, int y);  // ring, grey dot area, red centre

}  // namespace quorblet
