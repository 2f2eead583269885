// Check-box and radio pictures. Each picture is a list of rows; a hex digit
// is a palette index painted with putpixel, '.' leaves the pixel alone.
// Painted row by row from the top, left to right within a row.
#include "toolkit/glyphs.h"

#include <string_view>

#include "toolkit/mouse.h"

namespace quorblet {

namespace {

// Paints the changing insides of check boxes and radio buttons. The named painters only choose a
// picture; paint walks its rows with the mouse cursor hidden and skips the dots, so what lay there
// stays. A cross therefore relies on UnCheck to remove a larger one, while the radio pictures
// replace one another directly.
constexpr std::string_view kCheck[] = {
    "..........", ".........C", "..CC....C4", ".C44C..C4C", "..CC4CC4C.",
    "....C44C..", "....C44C..", "...C4C4C..", "..C4C.C4C.", ".C4C...C4C",
};

// Each pixel set here is also set in kCheck, so DrawItem can paint Check straight over this cross;
// the other way round, PushItem has to call UnCheck first.
constexpr std::string_view kPushCheck[] = {
    "..........", "..........", ".........C", "..CC....C.", "....C..C..",
    ".....CC...", ".....CC...", "....C.C...", "...C...C..", "..C.....C.",
};

constexpr std::string_view kRadioOn[] = {
    "..............", "....FFFFF.....", "...F.88888....", "..F.8.....8...", ".F.8..444..8..",
    ".F8..4CCC4..8.", ".F8.4CEEEC4.88", ".F8.4CEEEC4.88", ".F8.4CEEEC4.88", "..8..4CCC4..88",
    "...8..444..8.8", "....8.....8.8.", ".....88888.8..", "......88888...",
};

// Sets the same pixel positions as kRadioOn and kPushRadio; an edit that breaks this leaves
// remains of the previous state on screen.
constexpr std::string_view kRadioOff[] = {
    "..............", "....FFFFF.....", "...F.88888....", "..F.8.....8...", ".F.8..777..8..",
    ".F8..77777..8.", ".F8.7777777.88", ".F8.7777777.88", ".F8.7777777.88", "..8..77777..88",
    "...8..777..8.8", "....8.....8.8.", ".....88888.8..", "......88888...",
};

constexpr std::string_view kPushRadio[] = {
    "..............", "....FFFFF.....", "...F.88888....", "..F.8.....8...", ".F.8..777..8..",
    ".F8..77777..8.", ".F8.7744477.88", ".F8.7744477.88", ".F8.7744477.88", "..8..77777..88",
    "...8..777..8.8", "....8.....8.8.", ".....88888.8..", "......88888...",
};

// Takes 0-9 and capital A-F only: 'C' gives 12, but a small 'c' would give 44.
int hex_digit(char c) { return c <= '9' ? c - '0' : c - 'A' + 10; }

template <std::size_t N>
void paint(Machine& m, int x, int y, const std::string_view (&rows)[N]) {
  mouse_off(m);
  for (std::size_t dy = 0; dy < N; ++dy) {
    for (std::size_t dx = 0; dx < rows[dy].size(); ++dx) {
      const char c = rows[dy][dx];
      if (c != '.') {
        m.gfx.putpixel(x + static_cast<int>(dx), y + static_cast<int>(dy), hex_digit(c));
      }
    }
  }
  mouse_on(m);
}

}  // namespace

void Check(Machine& m, int x, int y) { paint(m, x, y, kCheck); }
void PushCheck(Machine& m, int x, int y) { paint(m, x, y, kPushCheck); }
void RadioOn(Machine& m, int x, int y) { paint(m, x, y, kRadioOn); }
void RadioOff(Machine& m, int x, int y) { paint(m, x, y, kRadioOff); }
void PushRadio(Machine& m, int x, int y) { paint(m, x, y, kPushRadio); }

void UnCheck(Machine& m, int x, int y) {
  mouse_off(m);
  m.gfx.setfillstyle(SOLID_FILL, 15);
  // bar includes both corners, so x = 100 clears columns 101 to 109, which hold every pixel of
  // both crosses.
  m.gfx.bar(x + 1, y + 1, x + 9, y + 9);
  mouse_on(m);
}

}  // namespace quorblet
