// A point's summary row from hand-made runs: who counts in n, the mean, its
// standard error and 95 % interval, and the t points it stands on.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "common/said.h"
#include "run/point_summary.h"
#include "run/student_t.h"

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
  ASSERT_EQ(Said(ParseMeasures("males", &males)), "");
  PointSummary s(males, DefaultSummaryTick(300));
  EXPECT_EQ(s.Header(Grid()),
            "tick,runs,died_out,filled,n,mean_strength_mean,mean_strength_se,mean_strength_low,mean_strength_high,"
            "population_mean,population_se,population_low,population_high,males_mean,males_se,males_low,males_high\n");
  for (int k = 1; k <= 4; ++k) s.Add(MadeRun(End::None, 300, 100 * k, k, 10 * k));
  s.Add(MadeRun(End::Full, 200, 650, 7.0, 300));  // ended before the tick
  s.Add(MadeRun(End::None, 300, 0, 0.0, 0));      // died out
  const auto f = Fields(s.Take("8,", 700));
  ASSERT_EQ(f.size(), 18u);
  EXPECT_EQ(f[0], "8");
  EXPECT_EQ(f[1], "300");
  EXPECT_EQ(f[2], "6");  // runs
  EXPECT_EQ(f[3], "1");  // died out
  EXPECT_EQ(f[4], "1");  // filled
  EXPECT_EQ(f[5], "4");  // n
  // 1, 2, 3, 4: mean 2.5, sd 1.290994, se 0.645497, t(3) 3.182446.
  EXPECT_EQ(f[6], "2.500000");
  EXPECT_EQ(f[7], "0.645497");
  EXPECT_EQ(f[8], "0.445740");
  EXPECT_EQ(f[9], "4.554260");
  EXPECT_EQ(f[10], "250.000000");
  EXPECT_EQ(f[14], "25.000000");
  // Taken: the next point starts afresh; none living is n 0, no values.
  s.Add(MadeRun(End::None, 300, 0, 0.0, 0));
  const auto empty = Fields(s.Take("", 700));
  EXPECT_EQ(empty[4], "0");
  EXPECT_EQ(empty[5], "");
  EXPECT_EQ(empty[6], "");
}

// A run whose samples at 75 ... 300 have populations 10, 20, 30, 40 and
// mean strengths 1, 2, 3, 4 (plus scale), and whose row (after tick 300)
// has 50 and 5: each times scale, strengths plus scale.
SweepRow Climbing(std::int32_t scale) {
  SweepRow r;
  r.result.end_tick = 300;
  r.result.population = 50 * scale;
  r.result.mean_strength = 5.0 + scale;
  for (std::int32_t k = 1; k <= 4; ++k) {
    r.samples.push_back({75 * k, 10 * k * scale, static_cast<double>(k + scale)});
    r.measured.push_back({});
  }
  return r;
}

TEST(PointSummary, IsTakenAtTheTickAskedOrAtTheRowsEnd) {
  EXPECT_EQ(DefaultSummaryTick(300), 300);
  EXPECT_EQ(DefaultSummaryTick(374), 300);
  EXPECT_EQ(DefaultSummaryTick(74), kSummaryAtEnd);  // no sample tick at all
  EXPECT_EQ(DefaultSummaryTick(0), kSummaryAtEnd);
  const struct {
    std::int32_t at;
    const char* tick;
    const char* mean_strength;  // of scales 0 and 1
    const char* population;
  } cases[] = {{75, "75", "2.500000", "15.000000"},
               {150, "150", "3.500000", "30.000000"},
               {300, "300", "5.500000", "60.000000"},
               {kSummaryAtEnd, "end", "6.500000", "75.000000"}};
  for (const auto& c : cases) {
    PointSummary s(Measures(), c.at);
    s.Add(Climbing(1));
    s.Add(Climbing(2));
    const auto f = Fields(s.Take("", 700));
    EXPECT_EQ(f[0], c.tick);
    EXPECT_EQ(f[4], "2") << c.tick;
    EXPECT_EQ(f[5], c.mean_strength) << c.tick;
    EXPECT_EQ(f[9], c.population) << c.tick;
  }
}

TEST(PointSummary, AnIntervalStaysWithinWhatItsQuantityCanBe) {
  // Two worlds at tick 75, far apart: t(1) = 12.7 widens the interval past
  // 0 below (population, variance, males) and past the strength's 9 and the
  // table's places above; two alike have nothing to clip.
  Measures variance;
  ASSERT_EQ(Said(ParseMeasures("variance,males", &variance)), "");
  const struct {
    std::int32_t population[2];
    double strength[2], variance[2];
    int capacity;
    const char* field[8];  // each interval's low and high
  } cases[] = {
      {{1, 99},
       {8.5, 9.0},
       {0.0, 0.5},
       700,
       {"5.573449", "9.000000", "0.000000", "672.604032", "0.000000", "3.426551", "0.000000", "672.604032"}},
      {{1, 99},
       {0.0, 0.5},
       {0.0, 0.5},
       100,
       {"0.000000", "3.426551", "0.000000", "100.000000", "0.000000", "3.426551", "0.000000", "100.000000"}},
      {{100, 100},
       {4.0, 4.0},
       {2.0, 2.0},
       100,
       {"4.000000", "4.000000", "100.000000", "100.000000", "2.000000", "2.000000", "100.000000", "100.000000"}},
  };
  for (const auto& c : cases) {
    PointSummary s(variance, 75);
    for (int w = 0; w < 2; ++w) {
      SweepRow r;
      r.result.end_tick = 75;
      r.result.population = c.population[w];
      r.samples.push_back({75, c.population[w], c.strength[w]});
      SampleMeasures m;
      m.variance = c.variance[w];
      m.males = c.population[w];
      r.measured.push_back(m);
      s.Add(r);
    }
    const auto f = Fields(s.Take("", c.capacity));
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(f[7 + 4 * k], c.field[2 * k]) << k;
      EXPECT_EQ(f[8 + 4 * k], c.field[2 * k + 1]) << k;
    }
  }
}

TEST(PointSummary, TheTPointsAreStudentsToDoublePrecision) {
  // t(0.975, df), the interval's two-sided 95 % point.
  const struct {
    std::int64_t df;
    double t;
  } cases[] = {{1, 12.706204736174705},     {2, 4.302652729749464},       {3, 3.182446305283710},
               {10, 2.228138851986275},     {29, 2.045229642132704},      {30, 2.042272456301238},
               {31, 2.039513446396408},     {119, 1.980099876456940},     {1000, 1.962339080826408},
               {2000, 1.961150826099438},   {2001, 1.961150232622441},    {99999, 1.959987707771845},
               {100001, 1.959987707297379}, {10000000, 1.959964221767205}};
  for (const auto& c : cases) EXPECT_NEAR(TwoSidedT95(c.df), c.t, 1e-15 * c.t) << c.df;
  EXPECT_TRUE(std::isnan(TwoSidedT95(0)));
  // The chance and its inverse agree.
  for (const std::int64_t df : {1, 2, 7, 64, 500}) EXPECT_NEAR(TwoSidedTChance(TwoSidedT95(df), df), 0.95, 1e-15) << df;
  MeanInterval one;
  one.Add(3.0);
  EXPECT_EQ(one.mean(), 3.0);
  EXPECT_TRUE(std::isnan(one.se()));
}

}  // namespace
}  // namespace quorblet

namespace quorblet {
namespace {

// Paired: two points of seeds 1 to 5. Seed 5 died out in the second point,
// so it has no difference and is dropped; seeds 1 to 4 differ in strength
// by 0.5, 0, 1 and 0.5 (mean 0.5, se 0.204124, t(3) 3.182446: -0.149614 to
// 1.149614) and in population by 10 each (se 0, so the interval is 10 to
// 10). One of five died out: Wilson's 0.036224 to 0.624465.
TEST(PointSummary, PairsEachSeedWithItsRunInTheFirstPoint) {
  PointSummary s(Measures(), DefaultSummaryTick(300), true);
  const std::string header = s.Header(Grid());
  EXPECT_EQ(header.substr(header.find(",died_out_share")),
            ",died_out_share,died_out_low,died_out_high,filled_share,filled_low,filled_high,pairs,"
            "mean_strength_diff_mean,mean_strength_diff_se,mean_strength_diff_low,mean_strength_diff_high,"
            "population_diff_mean,population_diff_se,population_diff_low,population_diff_high\n");
  // The unpaired columns come first, as the unpaired header has them.
  EXPECT_EQ(header.rfind(PointSummary(Measures(), DefaultSummaryTick(300)).Header(Grid()).substr(0, 40), 0), 0u);
  const double first[] = {1.0, 2.0, 3.0, 4.0, 5.0}, second[] = {1.5, 2.0, 4.0, 4.5, 0.0};
  for (int seed = 1; seed <= 5; ++seed) {
    SweepRow r = MadeRun(End::None, 300, 100 * seed, first[seed - 1], 0);
    r.seed = seed;
    s.Add(r);
  }
  const auto f0 = Fields(s.Take("", 700));
  for (int seed = 5; seed >= 1; --seed) {  // any order within the point
    SweepRow r = MadeRun(End::None, 300, seed == 5 ? 0 : 100 * seed + 10, second[seed - 1], 0);
    r.seed = seed;
    s.Add(r);
  }
  const auto f1 = Fields(s.Take("", 700));
  ASSERT_EQ(f0.size(), 28u);
  ASSERT_EQ(f1.size(), 28u);
  const std::vector<std::string> first_tail = {"0.000000", "0.000000", "0.434482", "0.000000", "0.000000",
                                               "0.434482", "5",        "0.000000", "0.000000", "0.000000",
                                               "0.000000", "0.000000", "0.000000", "0.000000", "0.000000"};
  const std::vector<std::string> second_tail = {"0.200000", "0.036224",  "0.624465", "0.000000",  "0.000000",
                                                "0.434482", "4",         "0.500000", "0.204124",  "-0.149614",
                                                "1.149614", "10.000000", "0.000000", "10.000000", "10.000000"};
  EXPECT_EQ(std::vector<std::string>(f0.begin() + 13, f0.end()), first_tail);
  EXPECT_EQ(std::vector<std::string>(f1.begin() + 13, f1.end()), second_tail);
}

}  // namespace
}  // namespace quorblet
