// One item of a dialog: its kind, place, size, look, state and text. The
// record is at once the description the caller gives and the result the
// dialog engine leaves (check and radio states, edited text).
#pragma once

#include <cstddef>

namespace quorblet {

// Kind codes of _dialogitem::type. Any other value is an item that is drawn
// as nothing but still takes a keyboard stop.
inline constexpr int kLabel = 1;
inline constexpr int kTextField = 2;
inline constexpr int kPushButton = 3;
inline constexpr int kCheckBox = 4;
inline constexpr int kRidge = 5;
inline constexpr int kRadioButton = 6;

struct _dialogitem {
  int type = 0;
  int x = 0;  // relative to the dialog origin
  int y = 0;
  int w = 0;
  int h = 0;
  int style = 0;  // label/check/radio: text colour; field: bevel; ridge: type
  int setto = 0;  // check box / radio button: 1 on, 0 off
  int group = 0;  // radio: group number; text field: most characters held
  char* input = nullptr;  // not owned; a text field's buffer is edited in place
  // Text field: the most characters shown at once, 0 for no limit (a longer
  // text then runs past the box). With a limit the text scrolls to keep the
  // caret in view; first is the first character shown.
  int shown = 0;
  int first = 0;

  _dialogitem() = default;
  // The arguments fill the fields in declaration order with setto left at 0
  // (a caller sets it directly): type, x, y, w, h, style, text, group.
  _dialogitem(int type_, int x_, int y_, int w_, int h_, int style_, char* input_, int group_)
      : type(type_), x(x_), y(y_), w(w_), h(h_), style(style_), group(group_), input(input_) {}
  // Labels, captions and check/radio texts are only read, so a constant text
  // is accepted; a text field must be given a writable buffer of group + 2
  // bytes through the other constructor.
  _dialogitem(int type_, int x_, int y_, int w_, int h_, int style_, const char* input_,
              int group_)
      : _dialogitem(type_, x_, y_, w_, h_, style_, const_cast<char*>(input_), group_) {}
  // A ridge has no text: nullptr may be passed as it stands.
  _dialogitem(int type_, int x_, int y_, int w_, int h_, int style_, std::nullptr_t, int group_)
      : _dialogitem(type_, x_, y_, w_, h_, style_, static_cast<char*>(nullptr), group_) {}
};

using DialogItem = _dialogitem*;

}  // namespace quorblet
