// The experiment report's layout holds whatever the grid: no two texts on
// each other (a long legend makes its row taller rather than run into the
// counts below), and every marker within the white of its plot or swatch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Where the report put its texts, its markers and its white areas.
class Layout final : public report::Canvas {
 public:
  void Box(int left, int top, int right, int bottom, int color) override {
    if (color == 15) white.push_back({left, top, right, bottom});
  }
  void Line(const std::vector<report::Point>&, int, bool) override {}
  void Pattern(int left, int top, int width, const std::uint8_t*, int height, int) override {
    markers.push_back({left, top, left + width - 1, top + height - 1});
  }
  void Text(int x, int y, const std::string& text, int, int horiz, int vert) override {
    const int w = 8 * static_cast<int>(text.size());
    const int left = horiz == LEFT_TEXT ? x : horiz == RIGHT_TEXT ? x - w : x - w / 2;
    const int top = vert == TOP_TEXT ? y : vert == BOTTOM_TEXT ? y - 8 : y - 4;
    texts.push_back({text, {left, top, left + w - 1, top + 7}});
  }

  struct Placed {
    std::string text;
    Rect at;
  };
  std::vector<Placed> texts;
  std::vector<Rect> markers, white;
};

// Three runs a point: one fills its table and one is first found empty at
// the last tick, the end of the tick axis; one runs all its ticks.
Comparison Compared(const Grid& grid, const WorldDef& base) {
  Comparison c(grid, base);
  for (std::size_t point = 0; point < grid.Points(); ++point) {
    for (int k = 0; k < 3; ++k) {
      std::vector<PopulationSample> taken;
      for (std::int32_t t = 75; t < 3000; t += 75) taken.push_back({t, 200 + 10 * k, 3.0 + 0.05 * static_cast<double>(point)});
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
  for (const auto& axes : grids) {
    Grid grid;
    for (const std::string& a : axes) ASSERT_EQ(AddVary(grid, base, a), "");
    const Comparison c = Compared(grid, base);
    Layout layout;
    DrawExperimentReport(layout, c, {"1-3", 3000, static_cast<std::int64_t>(3 * grid.Points()), 3, &grid, "", false});
    const int height = ExperimentReportHeight(c, grid);
    for (std::size_t i = 0; i < layout.texts.size(); ++i) {
      const auto& [text, at] = layout.texts[i];
      EXPECT_TRUE(at.top >= 0 && at.bottom < height) << text;
      for (std::size_t j = i + 1; j < layout.texts.size(); ++j)
        EXPECT_FALSE(at.Overlaps(layout.texts[j].at)) << axes.size() << ": '" << text << "' on '" << layout.texts[j].text << "'";
    }
    for (const Rect& m : layout.markers) {
      bool held = false;
      for (const Rect& w : layout.white) held = held || w.Holds(m);
      EXPECT_TRUE(held) << axes.size() << ": a marker at (" << m.left << ", " << m.top << ") past its frame";
    }
  }
}

}  // namespace
}  // namespace quorblet
