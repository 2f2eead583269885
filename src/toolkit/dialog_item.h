// One item of a dialog: its kind, place, size, look, state and text. The
// record is at once the description the caller gives and the result the
// dialog engine leaves (check and radio states, edited text).
#pragma once

namespace quorblet {

// Kind codes of _dialogitem::type. Any other value is an item that is drawn
// as nothing but still takes a keyboard stop.
inline constexpr int kLabel = 1;
inline constexpr int kTextField = 2;
inline constexpr int kPushButton = 3;
inline constexpr int kCheckBox = 4;
inline constexpr int kRidge = 5;
inline constexpr int kRadioButton = 6;

// What a dialog item is made from, each part by its name (any left out is
// 0 or none):
//
//   ItemDef{.type = kPushButton, .x = 60, .y = 150, .w = 70, .h = 22, .text = "OK"}
//   ItemDef{.type = kTextField, .x = 72, .y = 20, .w = 150, .h = 14, .input = name, .group = 16}
struct ItemDef {
  int type = 0;
  int x = 0;  // relative to the dialog origin
  int y = 0;
  int w = 0;
  int h = 0;
  int style = 0;  // label/check/radio: text colour; field: bevel; ridge: type
  // A label's, button's, check box's or radio button's text, only read (a
  // ridge has none).
  const char* text = nullptr;
  // A text field's writable buffer of group + 2 bytes, edited in place.
  char* input = nullptr;
  int group = 0;  // radio: group number; text field: most characters held
  int setto = 0;  // check box / radio button: 1 on, 0 off
  int shown = 0;  // text field: the most characters shown at once, 0 for no limit
};

struct _dialogitem {
  int type = 0;
  int x = 0;  // relative to the dialog origin
  int y = 0;
  int w = 0;
  int h = 0;
  int style = 0;          // label/check/radio: text colour; field: bevel; ridge: type
  int setto = 0;          // check box / radio button: 1 on, 0 off
  int group = 0;          // radio: group number; text field: most characters held
  char* input = nullptr;  // not owned; a text field's buffer is edited in place
  // Text field: the most characters shown at once, 0 for no limit (a longer
  // text then runs past the box). With a limit the text scrolls to keep the
  // caret in view; first is the first character shown.
  int shown = 0;
  int first = 0;

  _dialogitem() = default;
  // The item its definition describes. The text is kept as the input the
  // engine reads, which it never writes but for a text field's.
  _dialogitem(const ItemDef& d)
      : type(d.type),
        x(d.x),
        y(d.y),
        w(d.w),
        h(d.h),
        style(d.style),
        setto(d.setto),
        group(d.group),
        input(d.input != nullptr ? d.input : const_cast<char*>(d.text)),
        shown(d.shown) {}
};

using DialogItem = _dialogitem*;

}  // namespace quorblet
