// What the report pictures are drawn on: boxes, one-pixel lines, small pixel
// patterns and text in the 8 x 8 font, in the program's 16 colours, at the
// screen's pixel coordinates. The layout is worked out once and drawn on a
// raster (the picture as the screen shows it) or as vector graphics.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace quorblet::report {

struct Point {
  int x = 0, y = 0;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  // Columns left..right and rows top..bottom filled with color.
  virtual void Box(int left, int top, int right, int bottom, int color) = 0;
  // A line through points, each leg drawn as the screen draws a line (a
  // dotted one restarts its pattern at every point).
  virtual void Line(const std::vector<Point>& points, int color, bool dotted = false) = 0;
  // The pixels set in rows of width bits (the top bit of width the left
  // column), the first row at top.
  virtual void Pattern(int left, int top, int width, const std::uint8_t* rows, int height, int color) = 0;
  // Text in the 8 x 8 font placed at (x, y) as settextjustify places it
  // (LEFT_TEXT, CENTER_TEXT, RIGHT_TEXT; TOP_TEXT, CENTER_TEXT, BOTTOM_TEXT).
  virtual void Text(int x, int y, const std::string& text, int color, int horiz, int vert) = 0;
};

// Two one-pixel outlines around columns x..x+w and rows y..y+h, the second
// one pixel right and down: type 0 puts color first and dark grey second,
// any other type the other way round (the toolkit's ridge).
void Ridge(Canvas& c, int x, int y, int w, int h, int type, int color);

// The canvas of a screen: every call drawn with the graphics library.
class RasterCanvas final : public Canvas {
 public:
  explicit RasterCanvas(Graphics& g) : g_(g) {}
  void Box(int left, int top, int right, int bottom, int color) override;
  void Line(const std::vector<Point>& points, int color, bool dotted) override;
  void Pattern(int left, int top, int width, const std::uint8_t* rows, int height, int color) override;
  void Text(int x, int y, const std::string& text, int color, int horiz, int vert) override;

 private:
  Graphics& g_;
};

// Another canvas's calls moved up by rows: a page of a picture taller than
// the canvas below, each call drawn there as far as it falls on it.
class ShiftedCanvas final : public Canvas {
 public:
  ShiftedCanvas(Canvas& to, int rows) : to_(to), rows_(rows) {}
  void Box(int left, int top, int right, int bottom, int color) override;
  void Line(const std::vector<Point>& points, int color, bool dotted) override;
  void Pattern(int left, int top, int width, const std::uint8_t* rows, int height, int color) override;
  void Text(int x, int y, const std::string& text, int color, int horiz, int vert) override;

 private:
  Canvas& to_;
  int rows_;
};

}  // namespace quorblet::report
