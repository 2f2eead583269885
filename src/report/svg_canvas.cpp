// SVG elements a drawing call, each in one line.
#include "report/svg_canvas.h"

#include <algorithm>
#include <cstdio>

#include "platform/screen.h"

namespace quorblet::report {

namespace {

constexpr int kGlyph = 8;  // the font's cell

std::string Color(int color) {
  // The mask keeps the index within the sixteen colours, so 17 draws as 1.
  const Rgb& c = kVgaPalette[static_cast<std::size_t>(color & 15)];
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

// The length of the UTF-8 sequence led by s[at] (1 to 4), or 0 when it is
// not one.
std::size_t Utf8Length(const std::string& s, std::size_t at) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(at);
  // The leading bits tell the length: 0 is one byte, 110 two, 1110 three and 11110 four. A
  // continuation byte in the lead position matches none of them and gives 0.
  std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  // Leads 0xC0 and 0xC1 could only encode ASCII in an overlong form. The size check has to come
  // before the loop, which reads up to n - 1 bytes past the lead.
  if (n == 0 || (n == 2 && lead < 0xC2) || at + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return 0;
  }
  if (n == 3 && lead == 0xE0 && byte(at + 1) < 0xA0) return 0;   // overlong
  if (n == 3 && lead == 0xED && byte(at + 1) >= 0xA0) return 0;  // surrogates
  // The second byte also bounds the four-byte forms: below 0x90 after 0xF0 is overlong, and 0x90
  // or more after 0xF4 lies beyond U+10FFFF.
  if (n == 4 && ((lead == 0xF0 && byte(at + 1) < 0x90) || lead > 0xF4 || (lead == 0xF4 && byte(at + 1) >= 0x90)))
    return 0;
  return n;
}

// A pixel's centre, "12.5,7.5".
std::string Centre(Point p) {
  char text[64];
  // Pixel 12 covers 12 to 13 in SVG coordinates, so a stroke one unit wide fills exactly that
  // pixel only when it runs through 12.5.
  std::snprintf(text, sizeof text, "%.1f,%.1f", p.x + 0.5, p.y + 0.5);
  return text;
}

}  // namespace

std::string XmlText(const std::string& text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char ch = static_cast<unsigned char>(text[at]);
    const std::size_t n = Utf8Length(text, at);
    // Valid multi-byte sequences are copied whole. ASCII (1) and malformed input (0) both go on
    // below one byte at a time, so a broken sequence yields a '?' for each of its bad bytes and
    // reading resumes right after.
    if (n > 1) {
      out.append(text, at, n);
      at += n;
      continue;
    }
    ++at;
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // Tabs and line breaks are below 0x20 and become '?' as well.
        out += ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : '?';
    }
  }
  return out;
}

void SvgCanvas::Box(int left, int top, int right, int bottom, int color) {
  // The corners may come in either order. They are both part of the box, hence the + 1 in the
  // sizes: left and right both 10 make a width of 1.
  const int l = std::min(left, right), r = std::max(left, right);
  const int t = std::min(top, bottom), b = std::max(top, bottom);
  char text[128];
  std::snprintf(text, sizeof text, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"%s\"/>\n", l, t,
                r - l + 1, b - t + 1, Color(color).c_str());
  body_ += text;
}

void SvgCanvas::Line(const std::vector<Point>& points, int color, bool dotted) {
  if (points.empty()) return;
  body_ += "<polyline points=\"" + Centre(points[0]);
  // Counts the points written. If all the others repeat the first, it stays 1 and the first is
  // written again below: the square caps of the style sheet then paint that zero-length line as
  // one pixel.
  std::size_t kept = 1;
  for (std::size_t k = 1; k < points.size(); ++k) {
    // Step lines repeat a point wherever a sample is one column wide, and the repeats would only
    // lengthen the document.
    if (points[k].x == points[k - 1].x && points[k].y == points[k - 1].y) continue;
    body_ += " " + Centre(points[k]);
    ++kept;
  }
  // A line of one point is its pixel.
  if (kept == 1) body_ += " " + Centre(points[0]);
  body_ += "\" stroke=\"" + Color(color) + (dotted ? "\" class=\"dotted\"/>\n" : "\"/>\n");
}

void SvgCanvas::Pattern(int left, int top, int width, const std::uint8_t* rows, int height, int color) {
  std::string d;
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width;) {
      // The highest of a row's width bits is its leftmost pixel. Set bits are gathered into runs,
      // each a rectangle one pixel high: row 0x3C of width 8 at 0, 0 becomes "M2 0h4v1h-4z".
      if (((rows[r] >> (width - 1 - c)) & 1) == 0) {
        ++c;
        continue;
      }
      int run = 1;
      while (c + run < width && ((rows[r] >> (width - 1 - c - run)) & 1)) ++run;
      d += "M" + std::to_string(left + c) + " " + std::to_string(top + r) + "h" + std::to_string(run) + "v1h-" +
           std::to_string(run) + "z";
      c += run;
    }
  }
  // The whole pattern goes into a single path, and a blank one adds no element.
  if (!d.empty()) body_ += "<path d=\"" + d + "\" fill=\"" + Color(color) + "\"/>\n";
}

void SvgCanvas::Text(int x, int y, const std::string& text, int color, int horiz, int vert) {
  if (text.empty()) return;
  // The cells as the screen's font places them; the baseline on their
  // seventh row.
  const int width = kGlyph * static_cast<int>(text.size());
  // Five characters are 40 pixels wide, so centred on 100 they start at 80. The position is worked
  // out here because the element is always anchored at its left end.
  const int left = horiz == CENTER_TEXT ? x - width / 2 : horiz == RIGHT_TEXT ? x - width : x;
  const int top = vert == CENTER_TEXT ? y - kGlyph / 2 : vert == BOTTOM_TEXT ? y - (kGlyph - 1) : y;
  // textLength makes the viewer fit the text to the font's cells, whichever monospaced font it
  // finds.
  body_ += "<text x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top + 7) + "\" textLength=\"" +
           std::to_string(width) + "\" fill=\"" + Color(color) + "\">" + XmlText(text) + "</text>\n";
}

// Wraps what has been drawn so far without changing it, so it can be called again after more
// drawing.
std::string SvgCanvas::Document(const SvgAbout& about) const {
  const std::string w = std::to_string(width_), h = std::to_string(height_);
  std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  doc += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" + h +
         "\" viewBox=\"0 0 " + w + " " + h + "\" shape-rendering=\"crispEdges\">\n";
  doc += "<title>" + XmlText(about.title) + "</title>\n";
  doc +=
      "<metadata>\n<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n<rdf:Description rdf:about=\"\">\n";
  doc += "<dc:title>" + XmlText(about.title) + "</dc:title>\n";
  doc += "<dc:creator>" + XmlText(about.creator) + "</dc:creator>\n";
  doc += "<dc:description>" + XmlText(about.description) + "</dc:description>\n";
  doc += "</rdf:Description>\n</rdf:RDF>\n</metadata>\n";
  // Lines through the pixels' centres, text in the font's cells.
  doc +=
      "<style>\npolyline { fill: none; stroke-width: 1; stroke-linecap: square; stroke-linejoin: miter; }\n"
      "polyline.dotted { stroke-linecap: butt; stroke-dasharray: 2 2; }\n"
      "text { font-family: 'DejaVu Sans Mono', monospace; font-size: 10px; white-space: pre; }\n</style>\n";
  // Goes in unescaped because it is markup already; Text has escaped the strings within it.
  doc += body_;
  doc += "</svg>\n";
  return doc;
}

}  // namespace quorblet::report
