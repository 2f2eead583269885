// The ensemble's statistics from small hand-made worlds: who still runs at a
// sample tick, the bands from counts, the ticks of the two ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "run/ensemble.h"

namespace quorblet {
namespace {

// A world's samples: populations (and a mean strength each) from tick 75 on.
struct World {
  std::vector<PopulationSample> taken;
  RunResult result;

  World(std::vector<std::int32_t> pops, double strength, End end, std::int32_t end_tick) {
    for (std::size_t i = 0; i < pops.size(); ++i) {
      taken.push_back({static_cast<std::int32_t>(75 * (i + 1)), pops[i], pops[i] > 0 ? strength : 0.0});
    }
    result.outcome.end = end;
    result.end_tick = end_tick;
    result.population = pops.empty() ? 200 : pops.back();
  }
};

void Add(Ensemble& e, const World& w) { e.Add({w.taken, w.result.end_tick}, w.result); }

TEST(Ensemble, BandsComeFromTheWorldsStillRunning) {
  Ensemble e;
  // Ten worlds with populations 10, 20, ..., 100 at tick 75 and 150; the
  // strengths 1.0 ... 5.5 in steps of 0.5.
  for (int k = 1; k <= 10; ++k) Add(e, World({10 * k, 10 * k}, 0.5 + 0.5 * k, End::None, 150));
  ASSERT_EQ(e.points(), 2);
  EXPECT_EQ(e.PointTick(0), 75);
  EXPECT_EQ(e.PointTick(1), 150);
  EXPECT_EQ(e.Running(0), 10u);
  const Band pop = e.Population(0);
  EXPECT_EQ(pop.low, 10);
  EXPECT_EQ(pop.median, 50);
  EXPECT_EQ(pop.high, 90);
  const Band str = e.MeanStrength(1);
  EXPECT_DOUBLE_EQ(str.low, 1.0);
  EXPECT_DOUBLE_EQ(str.median, 3.0);
  EXPECT_DOUBLE_EQ(str.high, 5.0);
  EXPECT_EQ(e.ran_all(), 10);
}

// Mean strengths as run and as a samples file prints them (six decimals)
// fall in the same hundredth, also next to a half hundredth.
TEST(Ensemble, AStrengthIsBinnedAsItIsPrinted) {
  for (const double m : {4.1249996, 4.125, 4.1250004, 4.1349999999, 0.004999999, 8.995, 3.0, 6.2371}) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", m);
    const double printed = std::strtod(text, nullptr);
    EXPECT_EQ(StrengthBin(m), StrengthBin(printed)) << m;
    EXPECT_EQ(StrengthBin(printed), std::lround(printed * 100.0)) << m;
  }
}

TEST(Ensemble, WorldsLeaveWhenTheyFillTheTableOrDieOut) {
  Ensemble e;
  Add(e, World({300, 500, 690}, 6.0, End::Full, 260));    // filled in tick 260
  Add(e, World({100, 40, 0, 0}, 3.0, End::None, 300));    // first empty at 225
  Add(e, World({200, 200, 200, 200}, 4.0, End::None, 300));  // ran all its ticks
  ASSERT_EQ(e.points(), 4);
  const std::uint32_t running[] = {3, 3, 2, 1};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(e.Running(p), running[p]) << "tick " << e.PointTick(p);
  // At tick 225 the empty world does not pull the median down to 0.
  EXPECT_EQ(e.Population(2).median, 200);
  EXPECT_EQ(e.Population(2).high, 690);
  EXPECT_EQ(e.LastRunningTick(), 300);
  EXPECT_EQ(e.filled(), 1);
  EXPECT_EQ(e.died_out(), 1);
  EXPECT_EQ(e.ran_all(), 1);
  EXPECT_EQ(e.FilledTicks(), std::vector<std::int32_t>{260});
  EXPECT_EQ(e.DiedOutTicks(), std::vector<std::int32_t>{225});
}

TEST(Ensemble, SamplesOfTicksNotRunCountAsTheRunsRows) {
  // A run stopped at its empty sample of tick 150, with ticks counted to 600:
  // the samples of 225 to 600 are empty too, and it runs at none of them.
  Ensemble stopped, whole;
  Add(stopped, World({50, 0}, 2.0, End::None, 600));
  Add(whole, World({50, 0, 0, 0, 0, 0, 0, 0}, 2.0, End::None, 600));
  for (Ensemble* e : {&stopped, &whole}) {
    EXPECT_EQ(e->died_out(), 1);
    EXPECT_EQ(e->DiedOutTicks(), std::vector<std::int32_t>{150});
    EXPECT_EQ(e->Running(0), 1u);
    EXPECT_EQ(e->LastRunningTick(), 75);
  }
}

TEST(Ensemble, AWorldThatDiedAfterItsLastSampleDiedAtItsEnd) {
  Ensemble e;
  World w({30}, 1.0, End::None, 140);
  w.result.population = 0;
  Add(e, w);
  EXPECT_EQ(e.DiedOutTicks(), std::vector<std::int32_t>{140});
}

TEST(Ensemble, MeanStrengthsCountToTheNearestHundredth) {
  Ensemble e;
  for (const double s : {4.494999, 4.495001, 4.5, 8.999999999, 9.0}) {
    World w({100}, s, End::None, 75);
    Add(e, w);
  }
  const Band b = e.MeanStrength(0);
  EXPECT_DOUBLE_EQ(b.low, 4.49);
  EXPECT_DOUBLE_EQ(b.median, 4.5);
  EXPECT_DOUBLE_EQ(b.high, 9.0);
}

TEST(Ensemble, AVeryLongRunKeepsEverySecondSampleTick) {
  Ensemble e;
  const int samples = Ensemble::kMaxPoints + 10;
  std::vector<std::int32_t> pops(samples, 100);
  pops.back() = 700;
  Add(e, World(pops, 5.0, End::None, 75 * samples));
  Add(e, World({600}, 5.0, End::Full, 100));
  EXPECT_LE(e.points(), Ensemble::kMaxPoints);
  EXPECT_EQ(e.PointTick(0), 75);
  EXPECT_EQ(e.PointTick(1), 225);
  EXPECT_EQ(e.Running(0), 2u) << "the counts kept are those of their ticks";
  EXPECT_EQ(e.Running(1), 1u);
  // The last sample tick (2058) is odd, so not kept; the last kept is 2057.
  EXPECT_EQ(e.LastRunningTick(), 75 * (samples - 1));
  EXPECT_EQ(e.Population(e.points() - 1).median, 100);
}

}  // namespace
}  // namespace quorblet
