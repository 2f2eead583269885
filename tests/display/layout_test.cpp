// The fixed layout, the chart points and the histogram bars.
#include <array>
#include <vector>

#include "display/layout.h"
#include "screen_fixture.h"

namespace quorblet {
namespace {

class Layout : public testing::ScreenTest {};

TEST_F(Layout, PaintsBackgroundArenaAndThreeFrames) {
  PaintLayout(m, 210, 110, 418, 289);
  // The last two arguments bound a creature's corner, not the white area: an icon reaches 11
  // pixels further, so white ends at column 418 + 11 = 429 and row 289 + 11 = 300. That gives 220
  // columns by 191 rows.
  EXPECT_EQ(Count(210, 110, 429, 300, 15), 220 * 191);
  EXPECT_EQ(px(430, 200), 7) << "column 430 keeps the background";
  EXPECT_EQ(px(300, 301), 7) << "row 301 keeps the background";
  // Arena frame: white outline above and left of a dark grey one.
  EXPECT_EQ(px(208, 108), 15);
  EXPECT_EQ(px(209, 109), 8);
  EXPECT_EQ(px(432, 303), 8);
  EXPECT_EQ(px(432, 108), 7) << "a ridge's far corner stays untouched";
  // Panels: dark grey above and left of white.
  for (int x : {10, 325}) {
    EXPECT_EQ(px(x, 410), 8);
    EXPECT_EQ(px(x + 1, 411), 15);
    EXPECT_EQ(px(x + 306, 475), 15);
    EXPECT_EQ(px(x + 100, 440), 7) << "the inside keeps the background";
  }
  EXPECT_EQ(px(5, 5), 7);
  EXPECT_EQ(px(639, 479), 7);
}

// Time runs from 0 to 22875 over 305 columns, so one column stands for 75 ticks. The value runs
// from 0 to 700 over 64 rows.
void Population(Graphics& g, double time, double pop) { Chart(g, 10, 410, 305, 64, 0, 0, 22875, 700, time, pop, 10); }
// Same box and time scale as the population, but values run from 0 to 10, so one unit is 6.4 rows.
void MeanStrength(Graphics& g, double time, double mstr) {
  Chart(g, 10, 410, 305, 64, 0, 0, 22875, 10, time, mstr, 13);
}

// The column is 10 + time / 75 and the row is 474 less the scaled value, fractions dropped. A mean
// strength of 4.5 at time 225 gives column 13 and row 474 - 28.8 = 445.2, drawn at 445. Time is
// not held to the panel: 23625 gives column 325, inside the histogram's frame.
TEST_F(Layout, ChartPointsLandOnTheirColumnsAndRows) {
  struct Case {
    bool population;
    double time, value;
    int column, row;
  } cases[] = {{true, 75, 0, 11, 474},     {true, 22875, 700, 315, 410}, {true, 150, 350, 12, 442},
               {false, 75, 0, 11, 474},    {false, 225, 4.5, 13, 445},   {false, 300, 9, 14, 416},
               {true, 23625, 10, 325, 473}};
  for (const Case& c : cases) {
    Fill(7);
    (c.population ? Population : MeanStrength)(m.gfx, c.time, c.value);
    EXPECT_EQ(px(c.column, c.row), c.population ? 10 : 13) << c.time << " " << c.value;
    EXPECT_EQ(px(c.column, c.row + 1), 8) << "the shadow below";
    // The point and its shadow are the only two pixels that may change.
    EXPECT_EQ(Count(0, 0, 639, 479, 7), 640 * 480 - 2);
  }
}

// Both charts map a value of 0 at time 75 to the same pixel, so the later call decides its colour.
// Column 10 + 630 = 640 is the first one past the right edge, and a value of -100 falls near row
// 483, below the last row, 479.
TEST_F(Layout, TheMeanStrengthPointWinsASharedPixelAndPointsOffTheScreenVanish) {
  Fill(7);
  Population(m.gfx, 75, 0);
  MeanStrength(m.gfx, 75, 0);
  EXPECT_EQ(px(11, 474), 13);
  EXPECT_EQ(px(11, 475), 8);
  Fill(7);
  Population(m.gfx, 75.0 * 630, 0);  // column 640
  Population(m.gfx, 75, -100);       // below the screen
  EXPECT_EQ(Count(0, 0, 639, 479, 7), 640 * 480);
}

std::array<std::int16_t, 20> Counts(std::initializer_list<std::pair<int, int>> bins) {
  std::array<std::int16_t, 20> v{};
  for (auto [i, n] : bins) v[i] = static_cast<std::int16_t>(n);
  return v;
}

// A full count of 40 spans 64 rows, so each creature adds 1.6 rows to its bar.
void Draw(Graphics& g, const std::array<std::int16_t, 20>& v) {
  Histogram(g, 325, 410, 305, 64, 0, 0, 19, 40, v.data());
}

// Bars start 16 columns apart and are seven columns wide, except the last, which ends at 625 and
// is eight wide. With all counts at 0 the black baseline on row 470 still marks both edges, and
// the gaps between bars keep the old colour 6.
TEST_F(Layout, HistogramBarsTakeTheirColumns) {
  const std::pair<int, int> columns[] = {{330, 336}, {346, 352}, {362, 368}, {378, 384}, {394, 400},
                                         {410, 416}, {426, 432}, {442, 448}, {458, 464}, {474, 480},
                                         {490, 496}, {506, 512}, {522, 528}, {538, 544}, {554, 560},
                                         {570, 576}, {586, 592}, {602, 608}, {618, 625}};
  Fill(6);
  Draw(m.gfx, Counts({}));
  for (int i = 0; i < 19; ++i) {
    const auto [l, r] = columns[i];
    EXPECT_EQ(px(l, 470), 0) << "bar " << i;
    EXPECT_EQ(px(r, 470), 0) << "bar " << i;
    EXPECT_EQ(px(l - 1, 470), 6) << "bar " << i;
    EXPECT_EQ(px(r + 1, 470), 6) << "bar " << i;
    EXPECT_EQ(px(l, 414), 7) << "cleared band";
  }
  EXPECT_EQ(px(640 - 10, 470), 6) << "no bin 19";
}

// The top is 470 - 1.6 x count with the fraction dropped: 25 gives 430, and 294 gives -0.4, which
// becomes row 0.
TEST_F(Layout, HistogramBarTopsFollowTheCounts) {
  struct Case {
    int count, top;
  } cases[] = {{1, 468}, {2, 466}, {10, 454}, {25, 430}, {35, 414}, {40, 406}, {100, 310}, {294, 0}};
  for (const Case& c : cases) {
    Fill(6);
    Draw(m.gfx, Counts({{0, c.count}}));
    EXPECT_EQ(px(333, c.top), 0) << c.count;
    if (c.top > 0) {
      // The band cleared to 7 begins at row 414. Above a bar whose top is at 414 or higher lies
      // what was there before, here the 6 of the fill.
      EXPECT_EQ(px(333, c.top - 1), c.top > 414 ? 7 : 6) << c.count;
    }
    EXPECT_EQ(px(330, 470), 0);
    EXPECT_EQ(px(333, 470), 0) << "black baseline";
    if (c.count >= 2) {
      EXPECT_EQ(px(333, 469), 10);
      EXPECT_EQ(px(333, c.top + 1), 10);
      EXPECT_EQ(px(330, c.top + 1), 0);
    }
  }
}

// At count 0 the outline shrinks to the single row 470, and the fill spills one row to either
// side. At count 1000 the top would be row -1130, so the screen shows the bar's sides and filling
// but no top line.
TEST_F(Layout, HistogramSmallBarsAndBarsAboveTheScreen) {
  Fill(6);
  Draw(m.gfx, Counts({{0, 0}, {1, 1}, {2, 1000}}));
  // Count 0: black row 470, light green over the inner columns of 469 to 471.
  EXPECT_EQ(px(330, 470), 0);
  EXPECT_EQ(px(336, 470), 0);
  for (int row : {469, 470, 471}) EXPECT_EQ(px(333, row), 10) << row;
  EXPECT_EQ(px(330, 469), 7);
  // Count 1: black rows 468 and 470 around one light green row.
  EXPECT_EQ(px(349, 468), 0);
  EXPECT_EQ(px(349, 469), 10);
  EXPECT_EQ(px(346, 469), 0);
  EXPECT_EQ(px(349, 470), 0);
  // Count 1000: drawn up to the screen's top edge.
  EXPECT_EQ(px(365, 0), 10);
  EXPECT_EQ(px(362, 0), 0);
}

// Count 40 reaches row 406 and count 5 only row 462. The second call clears from row 414 down, so
// rows 406 to 413 of the taller bar survive.
TEST_F(Layout, AShrinkingBarLeavesItsUpperPartStanding) {
  Fill(6);
  Draw(m.gfx, Counts({{0, 40}}));
  Draw(m.gfx, Counts({{0, 5}}));
  EXPECT_EQ(px(333, 408), 10) << "above the cleared band: never cleared";
  EXPECT_EQ(px(333, 420), 7) << "inside the band: cleared";
}

}  // namespace
}  // namespace quorblet
