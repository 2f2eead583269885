// Editing the focused text field in place: caret moves, typing in insert
// and overwrite mode, Backspace and Delete, the selection and the blink.
#include "toolkit/editing.h"

#include <cstring>

#include "platform/keys.h"

namespace quorblet {

namespace {

int length(DialogItem D) { return static_cast<int>(std::strlen(D->input)); }

}  // namespace

void FieldEditor::enter(Machine& m, DialogItem D) {
  cursor = 0;
  virgin = 1;
  TextBox.strln = length(D);
  TextBox.maxsl = D->group;
  m.gfx.setlinestyle(SOLID_LINE, 1, 1);  // UnDisplay_Cursor draws in it
  if (TextBox.strln == 0) {
    virgin = 0;
    s = 0;  // the caret shows in the very next iteration
  }
}

void FieldEditor::replace_selection(Machine& m, DialogItem D, int x, int y) {
  D->input[0] = '\0';
  cursor = 0;
  virgin = 0;
  TextBox.strln = 0;
  RePrintField(m, D, x, y);
}

void FieldEditor::release_selection(Machine& m, DialogItem D, int x, int y) {
  RePrintField(m, D, x, y);
  virgin = 0;
}

void FieldEditor::key(Machine& m, DialogItem D, int k, int x, int y) {
  edit_key(m, D, k, x, y);
  // A field that shows part of its text scrolls to keep the caret in view.
  if (FollowCaret(D, cursor)) {
    RePrintField(m, D, x, y);
    if (virgin == 0) Display_Cursor(m, D, cursor, x, y);
  }
}

void FieldEditor::edit_key(Machine& m, DialogItem D, int k, int x, int y) {
  switch (k) {
    case ReadCode(Extended::home):
      UnDisplay_Cursor(m, D, cursor, x, y);
      cursor = 0;
      if (virgin) release_selection(m, D, x, y);
      Display_Cursor(m, D, cursor, x, y);
      return;
    case ReadCode(Extended::left):
      UnDisplay_Cursor(m, D, cursor, x, y);
      if (cursor > 0) --cursor;
      if (virgin) {
        cursor = 0;
        release_selection(m, D, x, y);
      }
      Display_Cursor(m, D, cursor, x, y);
      return;
    case ReadCode(Extended::right):
      UnDisplay_Cursor(m, D, cursor, x, y);
      if (cursor < TextBox.strln && cursor < TextBox.maxsl) ++cursor;
      if (virgin) {
        cursor = TextBox.strln;
        release_selection(m, D, x, y);
      }
      Display_Cursor(m, D, cursor, x, y);
      return;
    case ReadCode(Extended::end):
      UnDisplay_Cursor(m, D, cursor, x, y);
      cursor = TextBox.strln;
      if (virgin) release_selection(m, D, x, y);
      Display_Cursor(m, D, cursor, x, y);
      return;
    case ReadCode(Extended::insert):  // nothing on the screen shows the mode
      insmode = (insmode + 1) % 2;
      return;
    case ReadCode(Extended::del):
      erase_forward(m, D, x, y);
      return;
    case kBackspaceKey:
      erase_back(m, D, x, y);
      return;
    default:
      if (k >= 32 && k <= 126) type(m, D, k, x, y);
      return;
  }
}

void FieldEditor::erase_forward(Machine& m, DialogItem D, int x, int y) {
  if (virgin) {
    replace_selection(m, D, x, y);
  } else if (cursor < TextBox.strln) {
    // The following characters and the terminating zero move one left.
    std::memmove(D->input + cursor, D->input + cursor + 1, TextBox.strln - cursor);
  }
  TextBox.strln = length(D);
  Write(m, ' ', D, TextBox.strln, x, y);  // where the last character stood
  DisplayToEnd(m, D, x, y, cursor);
  // The caret is not drawn again here; the blink brings it back.
}

void FieldEditor::erase_back(Machine& m, DialogItem D, int x, int y) {
  if (cursor > 0 && virgin == 0) {
    --cursor;
    std::memmove(D->input + cursor, D->input + cursor + 1, TextBox.strln - cursor);
    TextBox.strln = length(D);
    UnDisplay_Cursor(m, D, TextBox.strln + 1, x, y);
    Write(m, ' ', D, TextBox.strln, x, y);
    DisplayToEnd(m, D, x, y, cursor);
    Display_Cursor(m, D, cursor, x, y);
  } else if (virgin) {
    replace_selection(m, D, x, y);  // the blink shows the caret later
  }
}

void FieldEditor::type(Machine& m, DialogItem D, int k, int x, int y) {
  if (TextBox.upcs == 1 && k >= 'a' && k <= 'z') k -= 32;
  char* text = D->input;
  const int maxsl = TextBox.maxsl;
  if (insmode == 0) {
    // The caret reaches maxsl only after a full text (End or Right, or a
    // text typed full in insert mode). Storing there would make the text
    // one character too long and set up the next insert to run past the
    // buffer of maxsl + 2 bytes, so the character replaces the last one
    // instead and the caret stays where it is. A field of no characters
    // takes nothing.
    if (cursor >= maxsl) {
      if (maxsl < 1) return;
      text[maxsl - 1] = static_cast<char>(k);
      Write(m, k, D, maxsl - 1, x, y);
      Display_Cursor(m, D, cursor, x, y);
      TextBox.strln = length(D);
      return;
    }
    if (virgin) replace_selection(m, D, x, y);
    if (text[cursor] == '\0') text[cursor + 1] = '\0';
    text[cursor] = static_cast<char>(k);
    Write(m, k, D, cursor, x, y);
    if (cursor < maxsl - 1) ++cursor;  // at the last place the caret stays
    Display_Cursor(m, D, cursor, x, y);
    TextBox.strln = length(D);
    return;
  }
  if (cursor >= maxsl) return;  // insert mode: no room after a full text
  if (virgin) replace_selection(m, D, x, y);
  for (int j = TextBox.strln + 1; j >= cursor + 1; --j) text[j] = text[j - 1];
  text[cursor] = static_cast<char>(k);
  text[maxsl] = '\0';  // a text that was full loses its last character
  TextBox.strln = length(D);
  ++cursor;
  Write(m, k, D, cursor - 1, x, y);
  DisplayToEnd(m, D, x, y, cursor);
  Display_Cursor(m, D, cursor, x, y);
}

void FieldEditor::blink(Machine& m, DialogItem D, int x, int y) {
  // The remainders take the sign of s, as the counter may wrap negative.
  if (s % 3000 == 0 && virgin == 0) {
    s = 0;
    Display_Cursor(m, D, cursor, x, y);
  } else if (s % 3000 == 2000 && virgin == 0) {
    UnDisplay_Cursor(m, D, cursor, x, y);
  }
  s = static_cast<std::int16_t>(s + 1);
}

}  // namespace quorblet
