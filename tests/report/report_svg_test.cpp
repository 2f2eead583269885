// The report pictures drawn as SVG: the same layout as the screen's, every
// line's corners on pixels of its colour there, text as text, and text that
// could break the document written safely.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "common/said.h"
#include "platform/headless_backend.h"
#include "report/experiment_report.h"
#include "report/report.h"
#include "report/svg_canvas.h"
#include "run/grid.h"

namespace quorblet {
namespace {

using report::SvgCanvas;

// A world whose population and mean strength stay put from tick 75 to its end.
void AddWorld(Ensemble& e, std::int32_t pop, double strength, End end, std::int32_t end_tick) {
  std::vector<PopulationSample> taken;
  for (std::int32_t t = 75; t <= end_tick; t += 75) taken.push_back({t, pop, strength + t / 4000.0});
  RunResult r;
  r.outcome.end = end;
  r.end_tick = end_tick;
  r.population = pop;
  e.Add({taken, end_tick}, r);
}

int ColorIndex(const std::string& hex) {
  for (int c = 0; c < 16; ++c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", kVgaPalette[c].r, kVgaPalette[c].g, kVgaPalette[c].b);
    if (hex == text) return c;
  }
  return -1;
}

// Draws on the screen and as SVG at once, and checks each element as it
// comes against the pixels just drawn: a solid line's corners on pixels of
// its colour, a text's cells holding pixels of its colour.
class BothCanvases final : public report::Canvas {
 public:
  explicit BothCanvases(Graphics& g) : g_(g), raster_(g), svg_(kScreenWidth, kScreenHeight) {}
  void Box(int left, int top, int right, int bottom, int color) override {
    raster_.Box(left, top, right, bottom, color);
    svg_.Box(left, top, right, bottom, color);
  }
  void Line(const std::vector<report::Point>& points, int color, bool dotted) override {
    raster_.Line(points, color, dotted);
    svg_.Line(points, color, dotted);
    std::smatch m;
    const std::string element = Last();
    ASSERT_TRUE(std::regex_match(
        element, m, std::regex("<polyline points=\"([^\"]*)\" stroke=\"(#[0-9a-f]{6})\"( class=\"dotted\")?/>")))
        << element;
    EXPECT_EQ(ColorIndex(m[2]), color);
    EXPECT_EQ(m[3].matched, dotted);
    if (dotted) return;  // a dotted line's last pixel may be a gap
    std::istringstream corners(m[1].str());
    double x = 0, y = 0;
    char comma = 0;
    while (corners >> x >> comma >> y) {
      const int px = static_cast<int>(x - 0.5), py = static_cast<int>(y - 0.5);
      EXPECT_EQ(px + 0.5, x) << "a pixel's centre";
      if (Screen::on(px, py)) {
        EXPECT_EQ(g_.getpixel(px, py), color) << "(" << px << ", " << py << ") of " << element;
      }
      ++corners_;
    }
  }
  void Pattern(int left, int top, int width, const std::uint8_t* rows, int height, int color) override {
    raster_.Pattern(left, top, width, rows, height, color);
    svg_.Pattern(left, top, width, rows, height, color);
  }
  void Text(int x, int y, const std::string& text, int color, int horiz, int vert) override {
    raster_.Text(x, y, text, color, horiz, vert);
    svg_.Text(x, y, text, color, horiz, vert);
    std::smatch m;
    const std::string element = Last();
    ASSERT_TRUE(std::regex_match(
        element, m,
        std::regex("<text x=\"(-?\\d+)\" y=\"(-?\\d+)\" textLength=\"(\\d+)\" fill=\"(#[0-9a-f]{6})\">(.*)</text>")))
        << element;
    EXPECT_EQ(m[5].str(), report::XmlText(text)) << "the text whole";
    EXPECT_EQ(std::stoi(m[3]), 8 * static_cast<int>(text.size())) << "the font's cells";
    // The cells: 8 x 8 a character, the baseline on their seventh row.
    const int left = std::stoi(m[1]), top = std::stoi(m[2]) - 7;
    int inked = 0;
    for (int r = top; r < top + 8; ++r) {
      for (int c = left; c < left + std::stoi(m[3]); ++c) inked += g_.getpixel(c, r) == color;
    }
    EXPECT_GT(inked, 0) << element;
    ++texts_;
  }

  std::string Document() const { return svg_.Document({"t", "p", "d"}); }
  int corners() const { return corners_; }
  int texts() const { return texts_; }

 private:
  std::string Last() const {
    const std::string doc = Document();
    const std::size_t end = doc.rfind("\n</svg>");
    return doc.substr(doc.rfind('\n', end - 1) + 1, end - doc.rfind('\n', end - 1) - 1);
  }
  Graphics& g_;
  report::RasterCanvas raster_;
  SvgCanvas svg_;
  int corners_ = 0, texts_ = 0;
};

TEST(ReportSvg, TheSweepReportIsTheScreensLayout) {
  Ensemble e;
  for (int k = 0; k < 10; ++k) AddWorld(e, 100 + 50 * k, 1.0 + 0.5 * k, k < 3 ? End::Full : End::None, 2000 + 300 * k);
  HeadlessBackend backend;
  auto machine = std::make_unique<Machine>(backend);
  int driver = 0, mode = 0;
  machine->gfx.initgraph(&driver, &mode, "");
  BothCanvases both(machine->gfx);
  DrawReport(both, e, {"1-10", 5000, 10, "", false});
  const std::string svg = both.Document();
  // The frames, axes and the median and running lines; every caption.
  EXPECT_GT(both.corners(), 400);
  EXPECT_GT(both.texts(), 40);
  EXPECT_NE(svg.find(">Worlds still running (alive)</text>"), std::string::npos);
  EXPECT_NE(svg.find(" textLength=\"" + std::to_string(8 * 28) + "\""), std::string::npos) << "its font's cells";
}

TEST(ReportSvg, TheExperimentReportIsTheScreensLayout) {
  // Two points whose lines lie on each other, and one of another value.
  const WorldDef base;
  Grid grid;
  ASSERT_EQ(Said(AddVary(grid, base, "death_max=0,0.01,0.02")), "");
  Comparison c(grid, base);
  for (std::size_t point = 0; point < 3; ++point) {
    for (int k = 0; k < 6; ++k) {
      std::vector<PopulationSample> taken;
      for (std::int32_t t = 75; t <= 3000; t += 75) taken.push_back({t, 200 + 20 * k, point == 2 ? 6.0 : 3.0});
      RunResult r;
      r.end_tick = 3000;
      r.population = 200;
      c.Add(point, {taken, 3000}, r);
    }
  }
  HeadlessBackend backend;
  auto machine = std::make_unique<Machine>(backend);
  int driver = 0, mode = 0;
  machine->gfx.initgraph(&driver, &mode, "");
  BothCanvases both(machine->gfx);
  DrawExperimentReport(both, c, {"1-6", 3000, 18, 6, &grid, "", false});
  const std::string svg = both.Document();
  EXPECT_GT(both.corners(), 200);
  EXPECT_GT(both.texts(), 30);
  // The legend's values whole, each in a text of its own; the markers drawn.
  for (const char* value : {">0.01  n=6</text>", ">0.02  n=6</text>", ">0  n=6</text>"})
    EXPECT_NE(svg.find(value), std::string::npos) << value;
  EXPECT_NE(svg.find("<path d=\"M"), std::string::npos);
}

TEST(ReportSvg, TextThatCouldBreakTheDocumentIsWrittenSafely) {
  EXPECT_EQ(report::XmlText("a<b & \"c\">"), "a&lt;b &amp; &quot;c&quot;&gt;");
  EXPECT_EQ(report::XmlText("\x01tab\there"), "?tab?here");
  EXPECT_EQ(report::XmlText("caf\xc3\xa9 \xff\xc3"), "caf\xc3\xa9 ??") << "UTF-8 kept, stray bytes not";
  EXPECT_EQ(report::XmlText("\xed\xa0\x80"), "???") << "no surrogates";
}

}  // namespace
}  // namespace quorblet
