// The canvas of a vector picture: what the report draws kept as SVG
// elements in drawing order, at the screen's pixel coordinates (a line runs
// through its pixels' centres), text as text in a monospaced font spaced to
// the 8 x 8 font's cells, and the picture's provenance in its metadata.
#pragma once

#include <string>

#include "report/canvas.h"

namespace quorblet::report {

// What a picture says of itself.
struct SvgAbout {
  std::string title;        // what it shows
  std::string creator;      // the program and its version
  std::string description;  // what made it and the command that makes it again
};

class SvgCanvas final : public Canvas {
 public:
  SvgCanvas(int width, int height) : width_(width), height_(height) {}
  void Box(int left, int top, int right, int bottom, int color) override;
  void Line(const std::vector<Point>& points, int color, bool dotted) override;
  void Pattern(int left, int top, int width, const std::uint8_t* rows, int height, int color) override;
  void Text(int x, int y, const std::string& text, int color, int horiz, int vert) override;

  // The whole document.
  std::string Document(const SvgAbout& about) const;

 private:
  int width_, height_;
  std::string body_;
};

// Text as XML character data: markup characters escaped, anything that is
// not printable UTF-8 (control characters, stray bytes) as '?'.
std::string XmlText(const std::string& text);

}  // namespace quorblet::report
