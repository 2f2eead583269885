// A point's summary row from hand-made runs: who counts in n, the mean, its
// standard error and 95 % interval, and the t points it stands on.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "run/point_summary.h"

namespace quorblet {
namespace {

// A run to tick 300 (samples at 75 ... 300) whose last sample has pop and mean.
SweepRow MadeRun(End end, std::int32_t end_tick, std::int32_t pop, double mean, std::int32_t males) {
  SweepRow r;
  r.result.outcome.end = end;
  r.result.end_tick = end_tick;
  r.result.population = end == End::Full ? 700 : pop;
  for (std::int32_t t = 75; t <= end_tick && t <= 300; t += 75) {
    r.samples.push_back({t, pop, pop > 0 ? mean : 0.0});
    SampleMeasures m;
    m.males = pop > 0 ? males : 0;
    r.measured.push_back(m);
  }
  return r;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> f;
  std::stringstream in(line.substr(0, line.size() - 1));
  for (std::string s; std::getline(in, s, ',');) f.push_back(s);
  if (!line.empty() && line[line.size() - 2] == ',') f.push_back("");
  return f;
}

TEST(PointSummary, CountsTheWorldsLivingAtTheLastSampleTick) {
  Measures males;
  ASSERT_EQ(ParseMeasures("males", &males), "");
  PointSummary s(males, 300);
  EXPECT_EQ(s.Header(Grid()),
            "tick,runs,died_out,filled,n,mean_strength_mean,mean_strength_se,mean_strength_low,mean_strength_high,"
            "population_mean,population_se,population_low,population_high,males_mean,males_se,males_low,males_high\n");
  for (int k = 1; k <= 4; ++k) s.Add(MadeRun(End::None, 300, 100 * k, k, 10 * k));
  s.Add(MadeRun(End::Full, 200, 650, 7.0, 300));  // ended before the tick
  s.Add(MadeRun(End::None, 300, 0, 0.0, 0));      // died out
  const auto f = Fields(s.Take("8,"));
  ASSERT_EQ(f.size(), 18u);
  EXPECT_EQ(f[0], "8");
  EXPECT_EQ(f[1], "300");
  EXPECT_EQ(f[2], "6");  // runs
  EXPECT_EQ(f[3], "1");  // died out
  EXPECT_EQ(f[4], "1");  // filled
  EXPECT_EQ(f[5], "4");  // n
  // 1, 2, 3, 4: mean 2.5, sd 1.290994, se 0.645497, t(3) 3.1824.
  EXPECT_EQ(f[6], "2.500000");
  EXPECT_EQ(f[7], "0.645497");
  EXPECT_EQ(f[8], "0.445770");
  EXPECT_EQ(f[9], "4.554230");
  EXPECT_EQ(f[10], "250.000000");
  EXPECT_EQ(f[14], "25.000000");
  // Taken: the next point starts afresh; none living is n 0, no values.
  s.Add(MadeRun(End::None, 300, 0, 0.0, 0));
  const auto empty = Fields(s.Take(""));
  EXPECT_EQ(empty[4], "0");
  EXPECT_EQ(empty[5], "");
  EXPECT_EQ(empty[6], "");
}

TEST(PointSummary, TheTPointsAreStudentsAndNearTheNormalsFarOut) {
  const struct {
    std::int64_t df;
    double t;
  } cases[] = {{1, 12.7062}, {2, 4.3027}, {9, 2.2622}, {30, 2.0423}, {40, 2.0211}, {60, 2.0003}, {119, 1.9801},
               {120, 1.9799}, {100000, 1.95999}};
  for (const auto& c : cases) EXPECT_NEAR(TwoSidedT95(c.df), c.t, 2e-4) << c.df;
  EXPECT_TRUE(std::isnan(TwoSidedT95(0)));
  MeanInterval one;
  one.Add(3.0);
  EXPECT_EQ(one.mean(), 3.0);
  EXPECT_TRUE(std::isnan(one.se()));
}

}  // namespace
}  // namespace quorblet
