// The graphics library's drawing state and calls on the in-memory screen.
// Every call discards what falls off the screen; nothing is written outside
// the screen buffer or a caller's image buffer of imagesize bytes.
#include "platform/graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

#include "platform/font.h"
#include "platform/rows.h"

namespace quorblet {

namespace {

constexpr int kLastX = kScreenWidth - 1;
constexpr int kLastY = kScreenHeight - 1;
constexpr std::size_t kImageHeader = 4;  // uint16 width, uint16 height
constexpr long long kMaxImageSide = 0xFFFF;

// Side length of the span a..b, both ends included, in either order.
long long span(int a, int b) { return (a < b ? static_cast<long long>(b) - a : static_cast<long long>(a) - b) + 1; }

std::uint16_t read_u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void write_u16(std::uint8_t* p, long long v) {
  p[0] = static_cast<std::uint8_t>(v & 0xFF);
  p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

}  // namespace

Graphics::Graphics(Backend* backend) : backend_(backend) {}

void Graphics::initgraph(int* /*driver*/, int* /*mode*/, const char* /*path*/) {
  // There is one driver and one mode (640 x 480, 16 colours) and no driver
  // file to load, so the arguments are not looked at and nothing can fail.
  screen_.pixel.fill(0);
  // The state after start-up. Colour and fill both white: the program sets
  // whatever it needs before drawing, so only the drawing colour's value of
  // white (the old library's default maximum colour) matters, and a solid
  // white fill keeps bar visible if a caller forgets its setfillstyle.
  color_ = 15;
  fill_pattern_ = SOLID_FILL;
  fill_color_ = 15;
  line_style_ = SOLID_LINE;
  line_step_ = 0;
  text_horiz_ = LEFT_TEXT;
  text_vert_ = TOP_TEXT;
  cur_x_ = 0;
  cur_y_ = 0;
  graphics_mode_ = true;
  if (backend_ != nullptr) backend_->enter_graphics(screen_);
}

void Graphics::restorecrtmode() {
  // The screen memory is left as it was; only the mode changes.
  if (backend_ != nullptr) backend_->leave_graphics();
  graphics_mode_ = false;
}

void Graphics::setcolor(int color) { color_ = color & 15; }

void Graphics::setfillstyle(int pattern, int color) {
  // Only the solid fill is drawn; pattern 0 (the empty fill) fills in the
  // background colour 0, every other pattern fills solid in `color`.
  fill_pattern_ = pattern;
  fill_color_ = color & 15;
}

void Graphics::setlinestyle(int style, unsigned /*pattern*/, int /*thickness*/) {
  // Lines are always one pixel wide; any style other than dotted is solid.
  line_style_ = style == DOTTED_LINE ? DOTTED_LINE : SOLID_LINE;
}

void Graphics::settextjustify(int horiz, int vert) {
  text_horiz_ = horiz;
  text_vert_ = vert;
}

void Graphics::moveto(int x, int y) {
  cur_x_ = x;
  cur_y_ = y;
}

void Graphics::plot_line_pixel(int x, int y) {
  // The dotted pattern is two pixels on, two off (the bit pattern 0xCCCC),
  // counted from the first pixel of each lineto.
  if (line_style_ == DOTTED_LINE && (line_step_ & 2u) != 0) return;
  if (Screen::on(x, y)) screen_.row(y)[x] = static_cast<std::uint8_t>(color_);
}

void Graphics::lineto(int x, int y) {
  // The pixels of Bresenham's line: stepping one pixel at a time along the
  // longer axis, the other coordinate is the nearest whole pixel to the true
  // line (halves rounded away from the start). It is computed per step rather
  // than accumulated, so only the steps whose long-axis coordinate lies on
  // the screen are visited, however far off the screen the ends are.
  const long long x0 = cur_x_, y0 = cur_y_;
  const long long dx = x >= cur_x_ ? x - x0 : x0 - x;
  const long long dy = y >= cur_y_ ? y - y0 : y0 - y;
  const int sx = x >= cur_x_ ? 1 : -1;
  const int sy = y >= cur_y_ ? 1 : -1;
  const bool x_major = dx >= dy;
  const long long major = x_major ? dx : dy;
  const long long minor = x_major ? dy : dx;
  const long long major0 = x_major ? x0 : y0;
  const long long minor0 = x_major ? y0 : x0;
  const int smajor = x_major ? sx : sy;
  const int sminor = x_major ? sy : sx;
  const long long last = x_major ? kLastX : kLastY;

  // Steps i in [lo, hi] put the long-axis coordinate major0 + smajor*i on the screen.
  long long lo, hi;
  if (smajor > 0) {
    lo = -major0;
    hi = last - major0;
  } else {
    lo = major0 - last;
    hi = major0;
  }
  lo = std::max(lo, 0LL);
  hi = std::min(hi, major);

  for (long long i = lo; i <= hi; ++i) {
    long long off = 0;
    if (major > 0) {  // 2*i*minor can pass 2^63 for ends near the limits of int
      const __int128 num = static_cast<__int128>(2) * i * minor + major;
      off = static_cast<long long>(num / (static_cast<__int128>(2) * major));
    }
    const long long a = major0 + smajor * i;
    const long long b = minor0 + sminor * off;
    line_step_ = static_cast<unsigned>(i & 3);
    if (b < 0 || b > (x_major ? kLastY : kLastX)) continue;
    if (x_major) {
      plot_line_pixel(static_cast<int>(a), static_cast<int>(b));
    } else {
      plot_line_pixel(static_cast<int>(b), static_cast<int>(a));
    }
  }
  line_step_ = 0;
  cur_x_ = x;
  cur_y_ = y;
}

void Graphics::bar(int left, int top, int right, int bottom) {
  const int l = std::max(std::min(left, right), 0);
  const int r = std::min(std::max(left, right), kLastX);
  const int t = std::max(std::min(top, bottom), 0);
  const int b = std::min(std::max(top, bottom), kLastY);
  if (l > r || t > b) return;
  const int colour = fill_pattern_ == 0 ? 0 : fill_color_;
  const std::size_t width = static_cast<std::size_t>(r - l + 1);
  for (int y = t; y <= b; ++y) rows::Fill(screen_.row(y) + l, static_cast<std::uint8_t>(colour), width);
}

int Graphics::getpixel(int x, int y) const { return Screen::on(x, y) ? screen_.at(x, y) : 0; }

void Graphics::circle(int x, int y, int radius) {
  // The midpoint circle, one pixel wide. For each step dy of the octant from
  // the rightmost point upwards, the midpoint algorithm picks dx as the whole
  // number nearest to sqrt(r^2 - dy^2) (a tie cannot occur); that is worked out
  // per step, so only the steps that can put one of the eight mirrored pixels
  // on the screen are visited, and each pixel is clipped on its own. The
  // screen's pixels are square, so there is no aspect correction. A negative
  // radius draws nothing, radius 0 the centre pixel.
  if (radius < 0) return;
  const long long cx = x, cy = y, r = radius;
  if (cx + r < 0 || cx - r > kLastX || cy + r < 0 || cy - r > kLastY) return;

  const auto plot = [&](long long px, long long py) {
    if (px >= 0 && px <= kLastX && py >= 0 && py <= kLastY) {
      screen_.row(static_cast<int>(py))[px] = static_cast<std::uint8_t>(color_);
    }
  };
  const auto dx_of = [r](long long dy) {
    const long long n = r * r - dy * dy;
    long long d = static_cast<long long>(std::sqrt(static_cast<double>(n)));
    while (d * d > n) --d;
    while ((d + 1) * (d + 1) <= n) ++d;
    return n - d * d > d ? d + 1 : d;  // nearest: n >= d^2 + d + 1 rounds up
  };

  // A pixel (cx +- dx, cy +- dy) is on the screen only if cy +- dy is a screen
  // row; (cx +- dy, cy +- dx) only if cx +- dy is a screen column.
  struct Range {
    long long lo, hi;
  };
  Range ranges[4] = {{-cy, kLastY - cy}, {cy - kLastY, cy}, {-cx, kLastX - cx}, {cx - kLastX, cx}};
  for (Range& g : ranges) {
    g.lo = std::max(g.lo, 0LL);
    g.hi = std::min(g.hi, r);
  }
  std::sort(std::begin(ranges), std::end(ranges), [](const Range& a, const Range& b) { return a.lo < b.lo; });
  long long next = 0;  // the first dy not yet visited
  for (const Range& g : ranges) {
    for (long long dy = std::max(g.lo, next); dy <= g.hi; ++dy) {
      const long long dx = dx_of(dy);
      if (dx < dy) break;  // past the octant: larger dy are too
      plot(cx + dx, cy + dy);
      plot(cx - dx, cy + dy);
      plot(cx + dx, cy - dy);
      plot(cx - dx, cy - dy);
      plot(cx + dy, cy + dx);
      plot(cx - dy, cy + dx);
      plot(cx + dy, cy - dx);
      plot(cx - dy, cy - dx);
    }
    next = std::max(next, g.hi + 1);
  }
}

void Graphics::outtext(const char* text) {
  if (text == nullptr || *text == '\0') return;
  const std::string_view s(text);
  const long long len = static_cast<long long>(s.size());
  const long long width = kGlyphSize * len;

  // Where the text's 8-pixel-high, 8*len-wide box starts. The cell sizes are
  // even, so centring is exact: the box covers x - 4*len .. x + 4*len - 1,
  // i.e. the current position is the first pixel right of (below) the middle.
  long long left = cur_x_;
  if (text_horiz_ == CENTER_TEXT) left -= width / 2;
  else if (text_horiz_ == RIGHT_TEXT) left -= width;  // ends just left of x
  long long top = cur_y_;
  if (text_vert_ == CENTER_TEXT) top -= kGlyphSize / 2;
  else if (text_vert_ == BOTTOM_TEXT) top -= kGlyphSize - 1;  // the last row on y

  for (long long i = 0; i < len; ++i) {
    const long long gx = left + kGlyphSize * i;
    if (gx > kLastX) break;
    if (gx + kGlyphSize <= 0) continue;
    const Glyph& g = glyph(s[static_cast<std::size_t>(i)]);
    for (int row = 0; row < kGlyphSize; ++row) {
      const long long py = top + row;
      if (py < 0 || py > kLastY || g[row] == 0) continue;
      std::uint8_t* line = screen_.row(static_cast<int>(py));
      for (int col = 0; col < kGlyphSize; ++col) {
        const long long px = gx + col;
        if ((g[row] & (0x80 >> col)) != 0 && px >= 0 && px <= kLastX) {
          line[px] = static_cast<std::uint8_t>(color_);
        }
      }
    }
  }
  // Left-justified text moves the current position past itself, as the old
  // library did; any other justification leaves it where it was.
  if (text_horiz_ == LEFT_TEXT) {
    const long long nx = cur_x_ + width;
    cur_x_ = static_cast<int>(std::clamp<long long>(nx, INT32_MIN, INT32_MAX));
  }
}

unsigned Graphics::imagesize(int left, int top, int right, int bottom) const {
  // Our images hold one byte a pixel, so the real size is reported (never the
  // 0xFFFF cap of the old 16-bit library) and a buffer of imagesize bytes
  // always holds the capture. A side longer than the header's 16-bit field
  // can describe gives 0, and getimage then writes nothing.
  const long long w = span(left, right), h = span(top, bottom);
  if (w > kMaxImageSide || h > kMaxImageSide) return 0;
  return static_cast<unsigned>(kImageHeader + static_cast<unsigned long long>(w * h));
}

void Graphics::getimage(int left, int top, int right, int bottom, void* bitmap) const {
  if (bitmap == nullptr || imagesize(left, top, right, bottom) == 0) return;
  const long long l = std::min(left, right), t = std::min(top, bottom);
  const long long w = span(left, right), h = span(top, bottom);
  auto* out = static_cast<std::uint8_t*>(bitmap);
  write_u16(out, w);
  write_u16(out + 2, h);
  std::uint8_t* data = out + kImageHeader;
  // Off-screen pixels are captured as 0; the on-screen part row by row.
  const long long cl = std::max(l, 0LL), cr = std::min(l + w - 1, static_cast<long long>(kLastX));
  for (long long row = 0; row < h; ++row) {
    std::uint8_t* dst = data + row * w;
    const long long y = t + row;
    if (y < 0 || y > kLastY || cl > cr) {
      std::memset(dst, 0, static_cast<std::size_t>(w));
      continue;
    }
    if (cl > l) std::memset(dst, 0, static_cast<std::size_t>(cl - l));
    std::memcpy(dst + (cl - l), screen_.row(static_cast<int>(y)) + cl, static_cast<std::size_t>(cr - cl + 1));
    if (cr < l + w - 1) std::memset(dst + (cr - l + 1), 0, static_cast<std::size_t>(l + w - 1 - cr));
  }
}

void Graphics::putimage_clipped(int left, int top, const void* bitmap, int /*op*/) {
  // Only the copy mode exists: the image replaces the pixels beneath it.
  if (bitmap == nullptr) return;
  const auto* in = static_cast<const std::uint8_t*>(bitmap);
  const long long w = read_u16(in), h = read_u16(in + 2);
  const std::uint8_t* data = in + kImageHeader;
  const long long l = left, t = top;
  const long long cl = std::max(l, 0LL), cr = std::min(l + w - 1, static_cast<long long>(kLastX));
  const long long ct = std::max(t, 0LL), cb = std::min(t + h - 1, static_cast<long long>(kLastY));
  if (cl > cr || ct > cb) return;
  const std::size_t n = static_cast<std::size_t>(cr - cl + 1);
  const std::uint8_t* from = data + (ct - t) * w + (cl - l);
  std::uint8_t* to = screen_.row(static_cast<int>(ct)) + cl;
  for (long long y = ct; y <= cb; ++y, from += w, to += kScreenWidth) rows::Copy(to, from, n);
}

}  // namespace quorblet
