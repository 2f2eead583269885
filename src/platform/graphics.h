// The graphics library: a 640 x 480, 16-colour screen in memory with the
// library's drawing state, and the drawing calls the program makes.
#pragma once

#include <cstddef>
#include <cstdint>

#include <cstring>

#include "platform/backend.h"
#include "platform/rows.h"
#include "platform/screen.h"

namespace quorblet {

// Line styles of setlinestyle.
inline constexpr int SOLID_LINE = 0;
inline constexpr int DOTTED_LINE = 1;
// Text justification of settextjustify: horizontal LEFT, CENTER or RIGHT,
// vertical BOTTOM, CENTER or TOP (the old library's numbering).
inline constexpr int LEFT_TEXT = 0;
inline constexpr int CENTER_TEXT = 1;
inline constexpr int RIGHT_TEXT = 2;
inline constexpr int BOTTOM_TEXT = 0;
inline constexpr int TOP_TEXT = 2;
// The one fill pattern the program uses.
inline constexpr int SOLID_FILL = 1;
// The one putimage mode the program uses.
inline constexpr int COPY_PUT = 0;

class Graphics {
 public:
  // backend may be null: the screen then lives in memory only.
  explicit Graphics(Backend* backend = nullptr);

  void initgraph(int* driver, int* mode, const char* path);
  void restorecrtmode();

  void setcolor(int color);
  void setfillstyle(int pattern, int color);
  void setlinestyle(int style, unsigned pattern, int thickness);
  void settextjustify(int horiz, int vert);

  void moveto(int x, int y);
  void lineto(int x, int y);
  void bar(int left, int top, int right, int bottom);
  void putpixel(int x, int y, int color) {
    if (Screen::on(x, y)) screen_.row(y)[x] = static_cast<std::uint8_t>(color & 15);
  }
  int getpixel(int x, int y) const;  // 0 off the screen
  void circle(int x, int y, int radius);
  void outtext(const char* text);

  // Images: a small header (width, height) followed by one byte a pixel.
  unsigned imagesize(int left, int top, int right, int bottom) const;
  void getimage(int left, int top, int right, int bottom, void* bitmap) const;
  [[gnu::always_inline]] void putimage(int left, int top, const void* bitmap, int op) {
    // A creature's 12 x 12 sprite wholly on the screen is copied here, inline
    // in the drawing of a creature; every other image in putimage_clipped.
    // (Always inline: g++ inlines it anyway, clang for WebAssembly would make
    // it a call of its own at every creature.)
    if (bitmap != nullptr) {
      std::uint32_t header;
      std::memcpy(&header, bitmap, sizeof header);
      if (header == kHeader12 && static_cast<unsigned>(left) <= kScreenWidth - 12u &&
          static_cast<unsigned>(top) <= kScreenHeight - 12u) {
        std::uint8_t* d = screen_.row(top) + left;
        const auto* s = static_cast<const std::uint8_t*>(bitmap) + 4;
        // Each row has 4 more pixels after it within its screen row when the
        // sprite ends 4 columns or more before the right edge.
        if (static_cast<unsigned>(left) <= kScreenWidth - 16u) {
          rows::Copy12x12Wide(d, kScreenWidth, s);
        } else {
          rows::Copy12x12(d, kScreenWidth, s);
        }
        return;
      }
    }
    putimage_clipped(left, top, bitmap, op);
  }

  // The drawing state, as the library's get-calls report it.
  int getcolor() const { return color_; }
  int getx() const { return cur_x_; }
  int gety() const { return cur_y_; }
  int fill_pattern() const { return fill_pattern_; }
  int fill_color() const { return fill_color_; }
  int line_style() const { return line_style_; }
  int text_horiz() const { return text_horiz_; }
  int text_vert() const { return text_vert_; }
  bool in_graphics() const { return graphics_mode_; }

  const Screen& screen() const { return screen_; }
  Screen& screen() { return screen_; }

 private:
  // The header of a 12 x 12 image: width 12 and height 12, little-endian.
  static constexpr std::uint32_t kHeader12 = 12u | (12u << 16);
  void putimage_clipped(int left, int top, const void* bitmap, int op);
  void plot_line_pixel(int x, int y);

  Backend* backend_;
  Screen screen_{};
  bool graphics_mode_ = false;
  int color_ = 15;
  int fill_pattern_ = SOLID_FILL;
  int fill_color_ = 15;
  int line_style_ = SOLID_LINE;
  unsigned line_step_ = 0;  // position within the dotted pattern
  int text_horiz_ = LEFT_TEXT;
  int text_vert_ = TOP_TEXT;
  int cur_x_ = 0;
  int cur_y_ = 0;
};

}  // namespace quorblet
