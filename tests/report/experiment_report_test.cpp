// The experiment report's layout holds whatever the grid: no two texts on
// each other (a long legend makes its row taller rather than run into the
// counts below), no marker on a text, every marker within the white of its
// plot or swatch, and every colour at WCAG's 3:1 or more against what it is
// drawn on (the bevel's light edge and the dotted grid are decoration).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/screen.h"

#include "common/said.h"
#include "report/experiment_report.h"
#include "run/grid.h"

namespace quorblet {
namespace {

struct Rect {
  int left, top, right, bottom;  // inclusive
  bool Overlaps(const Rect& o) const {
    return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
  }
  bool Holds(const Rect& o) const { return left <= o.left && o.right <= right && top <= o.top && o.bottom <= bottom; }
};

// WCAG's contrast of two of the palette's colours: (L1 + 0.05) / (L2 +
// 0.05) of their relative luminances, the lighter's above.
double Contrast(int a, int b) {
  const auto luminance = [](int i) {
    const Rgb c = kVgaPalette[static_cast<std::size_t>(i)];
    const auto linear = [](int v) {
      const double s = v / 255.0;
      return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Where the report put its texts, its markers and its white areas, and
// each colour drawn with what lies under it.
class Layout final : public report::Canvas {
 public:
  void Box(int left, int top, int right, int bottom, int color) override {
    // The page and the plots' white are grounds; any other box is drawn on one.
    if (color != 7 && color != 15) Against(color, (left + right) / 2, (top + bottom) / 2, "a box");
    if (color == 7 || color == 15) grounds.push_back({{left, top, right, bottom}, color});
    if (color == 15) white.push_back({left, top, right, bottom});
  }
  void Line(const std::vector<report::Point>& points, int color, bool dotted) override {
    if (points.empty() || (dotted && color == 7) || (!dotted && color == 15)) return;
    const report::Point a = points[0], b = points.size() > 1 ? points[1] : points[0];
    Against(color, (a.x + b.x) / 2, (a.y + b.y) / 2, "a line");
  }
  void Pattern(int left, int top, int width, const std::uint8_t*, int height, int color) override {
    markers.push_back({left, top, left + width - 1, top + height - 1});
    Against(color, left + width / 2, top + height / 2, "a marker");
  }
  void Text(int x, int y, const std::string& text, int color, int horiz, int vert) override {
    const int w = 8 * static_cast<int>(text.size());
    const int left = horiz == LEFT_TEXT ? x : horiz == RIGHT_TEXT ? x - w : x - w / 2;
    const int top = vert == TOP_TEXT ? y : vert == BOTTOM_TEXT ? y - 8 : y - 4;
    texts.push_back({text, {left, top, left + w - 1, top + 7}});
    Against(color, left + w / 2, top + 4, "'" + text + "'");
  }

  struct Placed {
    std::string text;
    Rect at;
  };
  std::vector<Placed> texts;
  std::vector<Rect> markers, white;
  std::vector<std::string> faint;  // what was drawn below 3:1

 private:
  struct Filled {
    Rect at;
    int color;
  };
  // The ground under (x, y): the last page or white box drawn there.
  void Against(int color, int x, int y, const std::string& what) {
    for (auto b = grounds.rbegin(); b != grounds.rend(); ++b) {
      if (!b->at.Holds({x, y, x, y})) continue;
      if (Contrast(color, b->color) < 3.0)
        faint.push_back(what + " in colour " + std::to_string(color) + " on " + std::to_string(b->color));
      return;
    }
  }
  std::vector<Filled> grounds;
};

// Three runs a point: one fills its table and one is first found empty at
// the last tick, the end of the tick axis; one runs all its ticks.
Comparison Compared(const Grid& grid, const WorldDef& base, const std::vector<std::size_t>& picked = {}) {
  Comparison c(grid, base, {}, picked);
  for (std::size_t point = 0; point < grid.Points(); ++point) {
    for (int k = 0; k < 3; ++k) {
      std::vector<PopulationSample> taken;
      for (std::int32_t t = 75; t < 3000; t += 75)
        taken.push_back({t, 200 + 10 * k, 3.0 + 0.05 * static_cast<double>(point)});
      RunResult r;
      r.outcome.end = k == 0 ? End::Full : End::None;
      r.end_tick = 3000;
      r.population = k == 1 ? 0 : 200;
      c.Add(point, {taken, 3000}, r);
    }
  }
  return c;
}

TEST(ExperimentReport, TextsKeepApartAndMarkersWithinTheirFrames) {
  const WorldDef base;
  const std::vector<std::string> grids[] = {
      {"death_max=0,0.01,0.02"},
      {"death_max=0.001,0.002", "death_min=0,0.0005", "mutation=0,0.001", "mating_exponent=0,8"},
      {"death_max=0.001,0.002", "death_min=0,0.0005", "mutation=0,0.001", "mating_exponent=0,8", "velocity=1,2",
       "spin_chance=0.05,0.1"},
  };
  // Each grid with its default points, and with its first and last picked.
  for (const auto& axes : grids) {
    Grid grid;
    for (const std::string& a : axes) ASSERT_EQ(Said(AddVary(grid, base, a)), "");
    for (const std::vector<std::size_t>& picked : {std::vector<std::size_t>{}, {0, grid.Points() - 1}}) {
      const Comparison c = Compared(grid, base, picked);
      EXPECT_EQ(c.shown().size(), picked.empty() ? std::min<std::size_t>(grid.Points(), 12) : 2u);
      Layout layout;
      DrawExperimentReport(layout, c, {"1-3", 3000, static_cast<std::int64_t>(3 * grid.Points()), 3, &grid, "", false});
      const int height = ExperimentReportHeight(c, grid);
      for (std::size_t i = 0; i < layout.texts.size(); ++i) {
        const auto& [text, at] = layout.texts[i];
        EXPECT_TRUE(at.top >= 0 && at.bottom < height) << text;
        for (std::size_t j = i + 1; j < layout.texts.size(); ++j)
          EXPECT_FALSE(at.Overlaps(layout.texts[j].at))
              << axes.size() << ": '" << text << "' on '" << layout.texts[j].text << "'";
      }
      for (const std::string& f : layout.faint) ADD_FAILURE() << axes.size() << ": " << f;
      for (const Rect& m : layout.markers) {
        for (const auto& [text, at] : layout.texts)
          EXPECT_FALSE(m.Overlaps(at)) << axes.size() << ": a marker on '" << text << "'";
        bool held = false;
        for (const Rect& w : layout.white) held = held || w.Holds(m);
        EXPECT_TRUE(held) << axes.size() << ": a marker at (" << m.left << ", " << m.top << ") past its frame";
      }
    }
  }
}

}  // namespace
}  // namespace quorblet

namespace quorblet {
namespace {

// The population's axis is fitted to the bands drawn, not to the tables'
// places: populations of 200 to 220 in tables of 5000 get an axis to 250.
TEST(ExperimentReport, ThePopulationAxisFitsTheData) {
  WorldDef base;
  ASSERT_EQ(Said(Set(base, "capacity", "5000")), "");
  Grid grid;
  ASSERT_EQ(Said(AddVary(grid, base, "death_max=0,0.01")), "");
  const Comparison c = Compared(grid, base);
  Layout layout;
  DrawExperimentReport(layout, c, {"1-3", 3000, 6, 3, &grid, "capacity=5000", false});
  std::vector<std::string> labels;  // left of the population's plot, in its panel
  for (const auto& [text, at] : layout.texts) {
    if (at.right < 54 && at.top > 18 && at.bottom < 200) labels.push_back(text);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"0", "50", "100", "150", "200", "250"}));
}

}  // namespace
}  // namespace quorblet
