// The ridge of the report's panels, the raster canvas and the shifted one.
#include "report/canvas.h"

namespace quorblet::report {

// Drawing calls go one of two ways here. The raster canvas turns each into graphics library calls,
// setting the colour, style or justification first, while the shifted canvas subtracts its row
// count from every y and passes the call on. The shifted canvas cuts nothing off itself, so rows
// outside the page still reach the canvas below.
void Ridge(Canvas& c, int x, int y, int w, int h, int type, int color) {
  const int first = type == 0 ? color : 8;
  const int second = type == 0 ? 8 : color;
  c.Line({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}}, first);
  c.Line({{x + 1, y + 1}, {x + w + 1, y + 1}, {x + w + 1, y + h + 1}, {x + 1, y + h + 1}, {x + 1, y + 1}}, second);
}

void RasterCanvas::Box(int left, int top, int right, int bottom, int color) {
  g_.setfillstyle(SOLID_FILL, color);
  g_.bar(left, top, right, bottom);
}

void RasterCanvas::Line(const std::vector<Point>& points, int color, bool dotted) {
  if (points.empty()) return;
  g_.setcolor(color);
  g_.setlinestyle(dotted ? DOTTED_LINE : SOLID_LINE, 0, 1);
  g_.moveto(points[0].x, points[0].y);
  // A lone point gets a line to itself, as the loop starts at the second point.
  if (points.size() == 1) g_.lineto(points[0].x, points[0].y);
  for (std::size_t k = 1; k < points.size(); ++k) g_.lineto(points[k].x, points[k].y);
  // The style stays set in the library, so a dotted call must not leave it to later drawing.
  g_.setlinestyle(SOLID_LINE, 0, 1);
}

void RasterCanvas::Pattern(int left, int top, int width, const std::uint8_t* rows, int height, int color) {
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) {
      // The leftmost column reads bit width - 1: with width 5, 0x11 sets columns 0 and 4. Clear
      // bits leave the pixel beneath as it was.
      if ((rows[r] >> (width - 1 - c)) & 1) g_.putpixel(left + c, top + r, color);
    }
  }
}

void RasterCanvas::Text(int x, int y, const std::string& text, int color, int horiz, int vert) {
  g_.setcolor(color);
  g_.settextjustify(horiz, vert);
  g_.moveto(x, y);
  g_.outtext(text.c_str());
  g_.settextjustify(LEFT_TEXT, TOP_TEXT);
}

void ShiftedCanvas::Box(int left, int top, int right, int bottom, int color) {
  to_.Box(left, top - rows_, right, bottom - rows_, color);
}

void ShiftedCanvas::Line(const std::vector<Point>& points, int color, bool dotted) {
  // The caller's points are const, so a copy is moved.
  std::vector<Point> moved = points;
  for (Point& p : moved) p.y -= rows_;
  to_.Line(moved, color, dotted);
}

void ShiftedCanvas::Pattern(int left, int top, int width, const std::uint8_t* rows, int height, int color) {
  to_.Pattern(left, top - rows_, width, rows, height, color);
}

void ShiftedCanvas::Text(int x, int y, const std::string& text, int color, int horiz, int vert) {
  to_.Text(x, y - rows_, text, color, horiz, vert);
}

}  // namespace quorblet::report
