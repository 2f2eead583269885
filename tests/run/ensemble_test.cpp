// The ensemble's statistics from small hand-made worlds: who still runs at a
// sample tick, the bands from counts, the ticks of the two ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/said.h"
#include "run/ensemble.h"
#include "run/measure_columns.h"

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

// Two worlds far apart: t(1) = 12.7 would take the population's interval
// below 0 and past the last bin, the strength's past 9; each end is kept
// within what its quantity can be, the mean as it was.
TEST(Ensemble, MeanIntervalsStayWithinWhatTheQuantityCanBe) {
  Ensemble e(Ensemble::kMaxPoints, 101, 1);  // populations 0 to 100
  Add(e, World({1}, 8.5, End::None, 75));
  Add(e, World({99}, 9.0, End::None, 75));
  const struct {
    Band band;
    double low, mean, high;
  } cases[] = {{e.PopulationMean(0), 0.0, 50.0, 100.0}, {e.MeanStrengthMean(0), 5.573449, 8.75, 9.0}};
  for (const auto& c : cases) {
    EXPECT_NEAR(c.band.low, c.low, 1e-6);
    EXPECT_DOUBLE_EQ(c.band.median, c.mean);
    EXPECT_DOUBLE_EQ(c.band.high, c.high);
  }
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
  Add(e, World({300, 500, 690}, 6.0, End::Full, 260));       // filled in tick 260
  Add(e, World({100, 40, 0, 0}, 3.0, End::None, 300));       // first empty at 225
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

// A world that died out and lived again died out for good at the first
// empty sample after its last living one (at its end when none is after).
TEST(Ensemble, AWorldThatLivedAgainDiedOutWhereItStayedEmpty) {
  const struct {
    std::vector<std::int32_t> pops;
    std::int32_t end, died;
  } cases[] = {{{100, 0, 0, 20, 0, 0}, 450, 375}, {{0, 5, 0}, 225, 225}, {{40, 0, 3}, 260, 260}};
  for (const auto& c : cases) {
    Ensemble e;
    World w(c.pops, 2.0, End::None, c.end);
    w.result.population = 0;
    Add(e, w);
    EXPECT_EQ(e.DiedOutTicks(), std::vector<std::int32_t>{c.died}) << c.died;
  }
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

// A measure's band is of the living worlds' values, as a samples file
// prints them, and the same in whatever order the worlds come: here ten
// worlds' variance (one next to a bin's edge, which only its printing puts
// past it) and males (which widen the bins twice).
TEST(Ensemble, AMeasuresBandsAreOfTheLivingWorldsWhateverTheirOrder) {
  Measures measures;
  ASSERT_EQ(Said(ParseMeasures("males,died_out,variance", &measures)), "");
  const double variance[10] = {0.1, 0.2, 0.3, 0.4, 0.4999999, 0.6, 0.7, 0.8, 0.9, 1.0};
  Ensemble run, read;
  run.CountMeasures(measures);
  read.CountMeasures(measures);
  ASSERT_EQ(run.measures().size(), 2u) << "the measures of the samples";
  EXPECT_EQ(run.measures()[0].measure(), Measure::variance);
  for (int pass = 0; pass < 2; ++pass) {
    for (int j = 0; j < 10; ++j) {
      const int k = pass == 0 ? j : 9 - j;
      // Living at tick 75; at tick 150 all but the last.
      World w({10 * (k + 1), k == 9 ? 0 : 50}, 4.0, End::None, 150);
      std::vector<SampleMeasures> measured(2, NobodyLiving());
      measured[0].variance = variance[k];
      measured[0].males = 100 * (k + 1);
      if (k < 9) measured[1].variance = 0.25, measured[1].males = 10;
      if (pass == 1) {
        for (SampleMeasures& m : measured) m.variance = std::strtod(MeasureText(m.variance).c_str(), nullptr);
      }
      (pass == 0 ? run : read).Add({w.taken, w.result.end_tick}, w.result, measured);
    }
  }
  const Band males = run.MeasureBand(1, 0), var = run.MeasureBand(0, 0);
  EXPECT_EQ(run.measures()[1].width(), 4.0);
  EXPECT_NEAR(males.low, 100, 2);
  EXPECT_NEAR(males.median, 500, 2);
  EXPECT_NEAR(males.high, 900, 2);
  const double width = run.measures()[0].width();
  EXPECT_NEAR(var.low, 0.1, width);
  EXPECT_NEAR(var.median, 0.5, width);
  EXPECT_NEAR(var.high, 0.9, width);
  EXPECT_NEAR(run.MeasureMean(0, 1).median, 0.25, width) << "the nine living at tick 150";
  EXPECT_EQ(run.MeasureMean(0, 1).low, run.MeasureMean(0, 1).high) << "all alike";
  for (int point = 0; point < 2; ++point) {
    for (std::size_t m = 0; m < 2; ++m) {
      for (const auto of : {&Ensemble::MeasureBand, &Ensemble::MeasureMean}) {
        const Band a = (run.*of)(m, point), b = (read.*of)(m, point);
        EXPECT_EQ(a.low, b.low) << m << " at " << point;
        EXPECT_EQ(a.median, b.median) << m << " at " << point;
        EXPECT_EQ(a.high, b.high) << m << " at " << point;
      }
    }
  }
}

}  // namespace
}  // namespace quorblet
