// The report picture of small hand-made ensembles: each chart in its panel,
// where the figures put it, and the picture whole when nothing ran.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/headless_backend.h"
#include "report/raster_picture.h"
#include "report/report.h"
#include "run/ensemble.h"

namespace quorblet {
namespace {

// The four panels are the quarters of the screen above the counts strip.
struct Quarter {
  int left, top, right, bottom;
};
constexpr Quarter kTopLeft{0, 0, 319, 219}, kTopRight{320, 0, 639, 219};
constexpr Quarter kLowLeft{0, 220, 319, 421}, kLowRight{320, 220, 639, 421};

class Report : public ::testing::Test {
 protected:
  // A world whose population and mean strength stay put from tick 75 to its end.
  void AddWorld(Ensemble& e, std::int32_t pop, double strength, End end, std::int32_t end_tick) {
    std::vector<PopulationSample> taken;
    for (std::int32_t t = 75; t <= end_tick; t += 75) taken.push_back({t, pop, strength});
    RunResult r;
    r.outcome.end = end;
    r.end_tick = end_tick;
    r.population = pop;
    e.Add({taken, end_tick}, r);
  }

  const Screen& Draw(const Ensemble& e) {
    machine_ = std::make_unique<Machine>(backend_);
    int driver = 0, mode = 0;
    machine_->gfx.initgraph(&driver, &mode, "");
    DrawReport(*machine_, e, {"1-20", 5000, e.worlds(), ""});
    return machine_->gfx.screen();
  }

  // The pixels of colour c in a quarter: how many, their mean column and
  // row, and the row holding most of them (where a level line runs).
  struct Found {
    int count = 0;
    double x = 0, y = 0;
    int busiest_row = -1;
  };
  static Found Find(const Screen& s, const Quarter& q, int c) {
    Found f;
    int most = 0;
    for (int y = q.top; y <= q.bottom; ++y) {
      int in_row = 0;
      for (int x = q.left; x <= q.right; ++x) {
        if (s.at(x, y) != c) continue;
        ++f.count;
        ++in_row;
        f.x += x;
        f.y += y;
      }
      if (in_row > most) most = in_row, f.busiest_row = y;
    }
    if (f.count > 0) f.x /= f.count, f.y /= f.count;
    return f;
  }

  HeadlessBackend backend_;
  std::unique_ptr<Machine> machine_;
};

TEST_F(Report, MediansStandWhereTheirValuesAre) {
  Ensemble low, high;
  for (int k = 0; k < 10; ++k) {
    AddWorld(low, 100, 2.0, End::None, 4000);
    AddWorld(high, 600, 8.0, End::None, 4000);
  }
  const Screen low_screen = Draw(low);
  const Screen& high_screen = Draw(high);
  // Population median in green, mean strength median in magenta.
  for (const auto& [quarter, colour, rise] :
       {std::tuple{kTopLeft, 2, 500.0 / 700}, std::tuple{kTopRight, 5, 6.0 / 9}}) {
    const int low_row = Find(low_screen, quarter, colour).busiest_row;
    const int high_row = Find(high_screen, quarter, colour).busiest_row;
    // The plots are about 150 rows high: the line rises by its share of them.
    EXPECT_GT(low_row - high_row, rise * 120) << "colour " << colour;
    EXPECT_LT(low_row - high_row, rise * 180) << "colour " << colour;
  }
}

TEST_F(Report, BandsSpanTheTenthToTheNinetiethPercentile) {
  // Populations 100, 150, ..., 550: the 10th percentile 100, the 90th 500.
  // Strengths 1.0, 1.5, ..., 5.5: from 1.0 to 5.0.
  Ensemble e;
  for (int k = 0; k < 10; ++k) AddWorld(e, 100 + 50 * k, 1.0 + 0.5 * k, End::None, 3000);
  const Screen& s = Draw(e);
  // Below the captions and their keys.
  for (const auto& [quarter, colour, share] :
       {std::tuple{Quarter{0, 34, 319, 219}, 10, 400.0 / 700}, std::tuple{Quarter{320, 34, 639, 219}, 13, 4.0 / 9}}) {
    int top = 480, bottom = -1;
    for (int y = quarter.top; y <= quarter.bottom; ++y) {
      for (int x = quarter.left; x <= quarter.right; ++x) {
        if (s.at(x, y) == colour) top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    EXPECT_GT(bottom - top, share * 140) << "colour " << colour;
    EXPECT_LT(bottom - top, share * 170) << "colour " << colour;
  }
}

TEST_F(Report, TheRunningCountFallsAsWorldsLeave) {
  Ensemble all_on, half_leave;
  for (int k = 0; k < 10; ++k) {
    AddWorld(all_on, 300, 5.0, End::None, 4000);
    AddWorld(half_leave, 700, 5.0, k < 5 ? End::Full : End::None, k < 5 ? 2000 : 4000);
  }
  // The light cyan column heights at the first and the last sample tick.
  const auto heights = [](const Screen& s) {
    std::vector<int> columns;
    for (int x = kLowLeft.left; x <= kLowLeft.right; ++x) {
      int h = 0;
      for (int y = kLowLeft.top + 14; y <= kLowLeft.bottom; ++y) h += s.at(x, y) == 11;
      if (h > 0) columns.push_back(h);
    }
    return columns;
  };
  const auto on = heights(Draw(all_on));
  const auto half = heights(Draw(half_leave));
  ASSERT_GT(on.size(), 100u);
  ASSERT_GT(half.size(), 100u);
  EXPECT_EQ(on.front(), on.back());
  EXPECT_NEAR(half.back(), half.front() / 2.0, 2.0);
}

TEST_F(Report, EndTicksOfTheTwoKindsInTheirOwnHistograms) {
  Ensemble e;
  for (int k = 0; k < 20; ++k) AddWorld(e, 650, 7.0, End::Full, 900 + 10 * k);
  for (int k = 0; k < 5; ++k) {
    // Died out: alive to 3000, empty samples to its limit.
    std::vector<PopulationSample> taken;
    for (std::int32_t t = 75; t <= 3000; t += 75) taken.push_back({t, 50, 3.0});
    taken.push_back({3075, 0, 0.0});
    RunResult r;
    r.end_tick = 5000;
    r.population = 0;
    e.Add({taken, 5000}, r);
  }
  const Screen& s = Draw(e);
  const Found filled = Find(s, kLowRight, 10), died = Find(s, kLowRight, 12);
  ASSERT_GT(filled.count, 20);
  ASSERT_GT(died.count, 20);
  EXPECT_LT(filled.x, died.x) << "filled at 900 to 1090, died out at 3075";
  EXPECT_LT(filled.y, died.y) << "the filled histogram above the died-out one";
}

TEST_F(Report, NothingRunIsStillAWholePicture) {
  Ensemble none, some;
  RunResult r;
  r.population = 200;
  for (int k = 0; k < 3; ++k) none.Add({{}, 0}, r);
  AddWorld(some, 300, 5.0, End::None, 3000);
  const Screen none_screen = Draw(none);
  const Screen& some_screen = Draw(some);
  // No bands beyond the keys of the captions; the frames and the counts
  // strip drawn as ever.
  const Quarter plot{0, 34, 319, 219};  // below the caption and its keys
  EXPECT_EQ(Find(none_screen, plot, 2).count, 0);
  EXPECT_GT(Find(some_screen, plot, 2).count, 200) << "the median line";
  const Quarter strip{0, 424, 639, 479};
  EXPECT_GT(Find(none_screen, strip, 0).count, 500) << "the counts in black";
  EXPECT_GT(Find(none_screen, strip, 15).count, 600) << "its ridge frame";
}

// A picture taller than the screen, drawn page by page: lines, boxes and
// text that cross from one page to the next go on as on one tall screen (a
// slanting line one pixel a row, a dotted one keeping its pattern).
TEST(RasterPicture, ATallPictureIsDrawnPageByPage) {
  constexpr int kHeight = 2 * kScreenHeight + 100;
  int pages = 0;
  const auto pixels = report::DrawRaster(kHeight, [&](report::Canvas& c) {
    ++pages;
    c.Box(0, 0, kScreenWidth - 1, kHeight - 1, 15);
    c.Line({{0, 0}, {kScreenWidth - 1, kHeight - 1}}, 4, false);
    c.Line({{620, 3}, {620, 1000}}, 1, true);
    c.Box(100, 470, 110, 490, 2);
    c.Text(200, 476, "W", 0, LEFT_TEXT, TOP_TEXT);
  });
  EXPECT_EQ(pages, 3);
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kScreenWidth) * kHeight);
  const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * kScreenWidth + x]; };
  int x = 0;
  for (int y = 0; y < kHeight; ++y) {
    // One pixel of the slanting line a row, never left of the last.
    int found = 0;
    for (int c = 0; c < kScreenWidth; ++c) {
      if (at(c, y) != 4) continue;
      ++found;
      EXPECT_GE(c, x) << "row " << y;
      x = c;
    }
    EXPECT_EQ(found, 1) << "row " << y;
    // Two pixels on, two off, from the dotted line's start.
    if (y >= 3 && y <= 1000) {
      EXPECT_EQ(at(620, y) == 1, ((y - 3) & 2) == 0) << "row " << y;
    }
  }
  EXPECT_EQ(x, kScreenWidth - 1);
  for (int y = 470; y <= 490; ++y) EXPECT_EQ(at(105, y), 2) << "row " << y;
  int inked = 0;  // the letter's lower rows on the second page
  for (int y = 480; y < 484; ++y)
    for (int c = 200; c < 208; ++c) inked += at(c, y) == 0;
  EXPECT_GT(inked, 0);
}

}  // namespace
}  // namespace quorblet
