// The text-field record and the painters of a field, its cells and caret.
#include "toolkit/field.h"

#include <algorithm>
#include <cstring>

#include "toolkit/bevel.h"
#include "toolkit/mouse.h"

namespace quorblet {

// Text is drawn in cells 8 pixels wide, placed relative to the item's first shown cell, so
// scrolling is a change of D->first followed by a redraw. FollowCaret makes that change and
// reports it; drawing again is left to its caller. Write and the two caret painters drop a cell
// that is out of view, while RePrintField and Display_Field print the slice that ShownText cuts.
// The public painters hide the mouse cursor while they draw; those pairs nest, so DisplayToEnd can
// call Write inside its own.
_fieldJ::_fieldJ(int xt, int yt, int xlt, int ylt, int st, int mt, int ut, const char* i)
    : x(xt), y(yt), xl(xlt), yl(ylt), strln(st), maxsl(mt), upcs(ut) {
  if (i != nullptr) {
    // strncpy adds no terminator when i has 80 or more characters, so the last of the 81 bytes is
    // set separately.
    std::strncpy(input, i, 80);
    input[80] = '\0';
  }
  no_col = 0;
}

namespace {

// With first = 3 and x + D->x = 100, cell 5 starts at 100 + 8 * 2 + 2 = 118. Its character is
// drawn from 119, which leaves column 118 to the caret.
int cell_left(DialogItem D, int cursor, int x) { return x + D->x + 8 * (cursor - D->first) + 2; }

}  // namespace

bool CellShown(DialogItem D, int cell) { return D->shown <= 0 || (cell >= D->first && cell < D->first + D->shown); }

// Without a limit the result is the item's own text and buffer stays untouched; otherwise it
// points into buffer and lasts only as long. size must be at least 1 for the terminator.
const char* ShownText(DialogItem D, char* buffer, int size) {
  if (D->shown <= 0) return D->input;
  const int length = static_cast<int>(std::strlen(D->input));
  const int from = std::min(D->first, length);
  const int count = std::min({length - from, D->shown, size - 1});
  std::memcpy(buffer, D->input + from, count);
  buffer[count] = '\0';
  return buffer;
}

bool FollowCaret(DialogItem D, int cursor) {
  if (D->shown <= 0) return false;
  int first = D->first;
  if (cursor < first) first = cursor;
  if (cursor > first + D->shown - 1) first = cursor - D->shown + 1;
  // No room left empty after the text (and its caret) while it has more.
  const int length = static_cast<int>(std::strlen(D->input));
  // The + 1 keeps a cell for a caret after the last character: 12 characters with 10 shown allow
  // first up to 3, so cells 3 to 12 are in view.
  first = std::min(first, std::max(0, length + 1 - D->shown));
  if (first < 0) first = 0;
  if (first == D->first) return false;
  D->first = first;
  return true;
}

void Write(Machine& m, int c, DialogItem D, int cursor, int x, int y) {
  if (!CellShown(D, cursor)) return;
  Graphics& g = m.gfx;
  mouse_off(m);
  const char text[2] = {static_cast<char>(c & 0xFF), '\0'};
  const int left = cell_left(D, cursor, x);
  const int top = y + D->y;
  g.setfillstyle(SOLID_FILL, 7);
  // The bar covers the caret's column and rows too, so writing a cell also erases a caret standing
  // in it.
  g.bar(left, top + 2, left + 7, top + 11);
  g.moveto(left + 1, top + 3);
  g.setcolor(8);
  g.outtext(text);
  mouse_on(m);
}

namespace {

// The caret's line: the left column of cell `cursor`, rows 2 to 11 of the box.
void CaretLine(Graphics& g, DialogItem D, int cursor, int x, int y) {
  const int column = cell_left(D, cursor, x);
  g.moveto(column, y + D->y + 2);
  g.lineto(column, y + D->y + 11);
}

}  // namespace

void Display_Cursor(Machine& m, DialogItem D, int cursor, int x, int y) {
  if (!CellShown(D, cursor)) return;
  Graphics& g = m.gfx;
  mouse_off(m);
  g.setlinestyle(SOLID_LINE, 1, 1);
  g.setcolor(10);
  CaretLine(g, D, cursor, x, y);
  mouse_on(m);
}

void UnDisplay_Cursor(Machine& m, DialogItem D, int cursor, int x, int y) {
  if (!CellShown(D, cursor)) return;
  Graphics& g = m.gfx;
  mouse_off(m);
  g.setcolor(7);  // in the line style in force
  CaretLine(g, D, cursor, x, y);
  mouse_on(m);
}

void DisplayToEnd(Machine& m, DialogItem D, int x, int y, int cursor) {
  mouse_off(m);
  m.gfx.settextjustify(LEFT_TEXT, TOP_TEXT);
  // A negative start has no cell to begin at; the redraw starts at cell 0.
  for (int i = cursor < 0 ? 0 : cursor; i < static_cast<int>(std::strlen(D->input)); ++i) {
    Write(m, static_cast<unsigned char>(D->input[i]), D, i, x, y);
  }
  mouse_on(m);
}

void RePrintField(Machine& m, DialogItem D, int x, int y) {
  Graphics& g = m.gfx;
  const int FX = x + D->x;
  const int FY = y + D->y;
  mouse_off(m);
  g.setcolor(8);
  g.setfillstyle(SOLID_FILL, 7);
  g.settextjustify(LEFT_TEXT, TOP_TEXT);
  g.bar(FX + 1, FY + 1, FX + D->w - 1, FY + D->h - 1);
  g.moveto(FX + 3, FY + 3);
  char shown[256];
  g.outtext(ShownText(D, shown, sizeof shown));
  mouse_on(m);
}

void Display_Field(Machine& m, DialogItem D, int x, int y) {
  Graphics& g = m.gfx;
  const int FX = x + D->x;
  const int FY = y + D->y;
  mouse_off(m);
  g.settextjustify(LEFT_TEXT, TOP_TEXT);
  Depth(m, FX, FY, D->w, D->h, D->style, 1, 7);
  g.setfillstyle(SOLID_FILL, 7);
  g.bar(FX + 1, FY + 1, FX + D->w - 1, FY + D->h - 1);
  g.setcolor(8);
  g.moveto(FX + 3, FY + 3);
  char shown[256];
  g.outtext(ShownText(D, shown, sizeof shown));
  mouse_on(m);
}

}  // namespace quorblet
