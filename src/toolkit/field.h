// Text fields: the editing record, the painters of a field and its parts,
// the focus marks of every item kind and the default-button frame.
// Characters use the 8 x 8 font, one every 8 pixels from (FX + 3, FY + 3).
#pragma once

#include "platform/machine.h"
#include "toolkit/dialog_item.h"

namespace quorblet {

struct _fieldJ {
  int x = 0;
  int y = 0;
  int xl = 0;
  int yl = 0;
  int strln = 0;  // length of the focused field's text
  int maxsl = 0;  // most characters the focused field may hold
  int upcs = 0;   // 1: typed a-z are stored as A-Z
  char input[81] = {};
  int no_col = 0;
  int no_row = 0;
  int columns = 0;
  char* TInput[2][4] = {};

  // Copies at most 80 characters of i (none when i is null).
  _fieldJ(int xt, int yt, int xlt, int ylt, int st, int mt, int ut, const char* i);
};

using _fieldJP = _fieldJ*;

// In every painter that takes an item, (x, y) is the dialog origin. Cells
// are the text's characters; a field with a limit of characters shown draws
// only the cells from its first shown one (see _dialogitem::shown).
// Whether character cell `cell` is in view.
bool CellShown(DialogItem D, int cell);
// The part of the text in view.
const char* ShownText(DialogItem D, char* buffer, int size);
// Scrolls the field so that cell `cursor` (the caret's) is in view, with no
// cell left empty after the text while more of it lies before; true when it
// moved (the caller draws the field again).
bool FollowCaret(DialogItem D, int cursor);
// Character cell `cursor` holding c (its low 8 bits; 0 draws a blank cell).
void Write(Machine& m, int c, DialogItem D, int cursor, int x, int y);
// The caret in the left column of cell `cursor`, light green.
void Display_Cursor(Machine& m, DialogItem D, int cursor, int x, int y);
// The caret erased (light grey) in the line style in force.
void UnDisplay_Cursor(Machine& m, DialogItem D, int cursor, int x, int y);
// Cells `cursor` to the end of the text.
void DisplayToEnd(Machine& m, DialogItem D, int x, int y, int cursor);
// The inside of the box and the whole text; caret and highlight vanish.
void RePrintField(Machine& m, DialogItem D, int x, int y);
// The bevelled box, the inside and the whole text.
void Display_Field(Machine& m, DialogItem D, int x, int y);
// Focus mark of the item's kind: a 0 removes it, 1 draws it, 2 draws it
// for a pressed push button.
void Focus(Machine& m, DialogItem D, int a, int x, int y);
// The default-button frame around the screen box (x, y, w, h): a 0 erases
// it (light grey), any other value draws it (black).
void EKey(Machine& m, int x, int y, int w, int h, int a);

}  // namespace quorblet
