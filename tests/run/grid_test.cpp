// The experiment's grid and order: value lists read exactly, points in grid
// order, every point checked as a world, shards that split the runs, the
// streamed summary, rows in order for any number of threads.
#include <gtest/gtest.h>

#include <atomic>
#include <set>

#include "common/said.h"
#include "run/experiment.h"
#include "run/grid.h"

namespace quorblet {
namespace {

std::string Texts(const std::string& list) {
  const Result<std::vector<double>> values = ParseValueList(list);
  if (!values) return "error: " + Said(values);
  std::string s;
  for (const double v : *values) {
    if (!s.empty()) s += ' ';
    s += ValueText(v);
  }
  return s;
}

TEST(Grid, ValueListsAndRangesGiveTheirExactDecimals) {
  const struct {
    const char* list;
    const char* values;
  } cases[] = {
      {"0,2,8", "0 2 8"},
      {"0.0005:0.002:0.0005", "0.0005 0.001 0.0015 0.002"},
      {"0:0.3:0.1", "0 0.1 0.2 0.3"},  // 0.1 + 0.2 in binary is not 0.3
      {"0:1:0.25", "0 0.25 0.5 0.75 1"},
      {"1:0:-0.25", "1 0.75 0.5 0.25 0"},
      {"0:10:3", "0 3 6 9"},  // the end bounds, it need not be reached
      {"5:5:1", "5"},
      {"1e-3:3e-3:1e-3", "0.001 0.002 0.003"},
      {"-2:2:2", "-2 0 2"},
      {"100,800,1e-05", "100 800 0.00001"},
  };
  for (const auto& c : cases) EXPECT_EQ(Texts(c.list), c.values) << c.list;
  for (const char* bad :
       {"", "1,,2", "a", "1:2", "1:2:3:4", "0:1:0", "1:0:0.5", "0:x:1", "0:1000000:1", "inf", "0:1:0.1.1"}) {
    EXPECT_EQ(Texts(bad).rfind("error: ", 0), 0u) << bad;
  }
}

TEST(Grid, PointsRunInGridOrderTheFirstParameterSlowest) {
  const WorldDef base;
  Grid grid;
  ASSERT_EQ(Said(AddVary(grid, base, "mating_exponent=0,2")), "");
  ASSERT_EQ(Said(AddVary(grid, base, "mutation=0:0.002:0.001")), "");
  ASSERT_EQ(grid.Points(), 6u);
  EXPECT_EQ(grid.HeaderColumns(), "mating_exponent,mutation,");
  std::vector<std::string> columns;
  for (std::size_t p = 0; p < grid.Points(); ++p) columns.push_back(grid.Columns(p));
  EXPECT_EQ(columns, (std::vector<std::string>{"0,0,", "0,0.001,", "0,0.002,", "2,0,", "2,0.001,", "2,0.002,"}));
  EXPECT_EQ(grid.Label(4), "mating_exponent=2 mutation=0.001");
  const WorldDef w = grid.World(base, 4);
  EXPECT_EQ(w.rules.mating_exponent, 2);
  EXPECT_EQ(w.rules.mutation, 0.001);
  EXPECT_EQ(w.population, base.population);
  // No parameters: the one point of the world as it is.
  EXPECT_EQ(Grid().Points(), 1u);
  EXPECT_EQ(Grid().Columns(0), "");
}

TEST(Grid, ValuesAreCheckedAsTheWorldChecksThem) {
  const WorldDef base;
  const struct {
    const char* vary;
    const char* message;
  } cases[] = {
      {"mutaton=0,1", "mutaton=0,1: unknown world parameter 'mutaton' (did you mean mutation?)"},
      {"mutation=0,2", "mutation=2: mutation takes a number from 0 to 1"},
      {"mutation_step=1,1.5", "mutation_step=1.5: mutation_step takes a whole number from 1 to 9"},
      {"mutation=0,0", "mutation=0: a varied parameter takes each value once"},
      {"mutation", "'mutation': a varied parameter takes the form NAME=LIST (0,2,8 or START:END:STEP)"},
      // A range's numbers are read as a setting reads them.
      {"mutation=0:1:1e-300", "mutation='0:1:1e-300': a range gives at most 100000 values"},
      {"mutation=0:1e-299:1e-300",
       "mutation='0:1e-299:1e-300': a range's numbers take at most 17 digits and 30 decimal places ('1e-299' has "
       "more)"},
      {"mutation=0:1:x", "mutation='0:1:x': a range takes the form START:END:STEP ('x' is not a number)"},
      // Named values by name, as a setting takes them.
      {"when_full=end,stop", "when_full=stop: when_full takes end or lose"},
      {"when_full=lose,1", "when_full=lose: a varied parameter takes each value once"},
  };
  for (const auto& c : cases) {
    Grid grid;
    EXPECT_EQ(Said(AddVary(grid, base, c.vary)), c.message) << c.vary;
  }
  Grid named;
  ASSERT_EQ(Said(AddVary(named, base, "when_full=lose,end")), "");
  EXPECT_EQ(named.axes()[0].values, (std::vector<double>{1, 0}));
  Grid twice;
  ASSERT_EQ(Said(AddVary(twice, base, "mutation=0")), "");
  EXPECT_EQ(Said(AddVary(twice, base, "mutation=1")), "mutation: a parameter is varied once");
  // The whole world at every point: a population above one point's table.
  Grid grid;
  ASSERT_EQ(Said(AddVary(grid, base, "capacity=700,100")), "");
  EXPECT_NE(Said(CheckGrid(base, grid)).find("(at capacity=100)"), std::string::npos) << Said(CheckGrid(base, grid));
  Grid fine;
  ASSERT_EQ(Said(AddVary(fine, base, "capacity=700,300")), "");
  EXPECT_EQ(Said(CheckGrid(base, fine)), "");
}

TEST(Experiment, ShardsSplitTheRunsIntoEqualPartsEachRunOnce) {
  for (const std::size_t runs : {0u, 1u, 7u, 100u, 101u}) {
    for (const std::size_t n : {1u, 3u, 8u, 150u}) {
      std::multiset<std::size_t> seen;
      std::size_t most = 0, least = runs;
      for (std::size_t k = 1; k <= n; ++k) {
        const RunSelection s = ShardRuns(runs, k, n);
        for (std::size_t j = 0; j < s.count; ++j) {
          seen.insert(s.At(j));
          if (j > 0) {
            EXPECT_LT(s.At(j - 1), s.At(j));
          }
        }
        most = std::max(most, s.count);
        least = std::min(least, s.count);
      }
      EXPECT_EQ(seen.size(), runs) << runs << " in " << n;
      for (std::size_t r = 0; r < runs; ++r) EXPECT_EQ(seen.count(r), 1u) << r;
      EXPECT_LE(most - least, 1u) << runs << " in " << n;
    }
  }
  const RunSelection rest = Skip(ShardRuns(10, 2, 3), 2);  // runs 1, 4, 7: 7 left
  EXPECT_EQ(rest.count, 1u);
  EXPECT_EQ(rest.At(0), 7u);
}

TEST(Experiment, RowsComeInOrderForAnyThreadsAndStopWithNoGap) {
  ExperimentPlan plan;
  ASSERT_EQ(Said(AddVary(plan.grid, plan.world, "mating_exponent=0,8")), "");
  plan.seeds = {3, 5, 9};
  plan.ticks = 400;
  std::vector<std::string> once;
  for (const int jobs : {1, 4}) {
    plan.jobs = jobs;
    std::vector<std::string> rows;
    RunExperiment(plan, AllRuns(plan.Runs()), [&](const ExperimentRow& r) {
      EXPECT_EQ(r.run, rows.size());
      rows.push_back(ExperimentRowText(plan.grid.Columns(r.point), r.row));
      return true;
    });
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[4].rfind("8,5,", 0), 0u) << rows[4];
    if (once.empty()) once = rows;
    EXPECT_EQ(rows, once) << jobs << " threads";
  }
  // The world of a point is the single run's world of its parameters.
  WorldDef point;
  point.rules.mating_exponent = 0;
  std::vector<std::string> swept;
  for (const std::uint64_t seed : plan.seeds) {
    swept.push_back(
        "0," + ExperimentRowText(
                   "", SweepRow{seed, RunSeed({.def = point, .seed = seed, .ticks = plan.ticks}), {}, {}, {}, {}}));
  }
  EXPECT_EQ(std::vector<std::string>(once.begin(), once.begin() + 3), swept);
  // Refused after the second row: the first rows of the order, no gap.
  plan.jobs = 3;
  std::size_t given = 0;
  const std::size_t n = RunExperiment(plan, AllRuns(plan.Runs()), [&](const ExperimentRow& r) {
    EXPECT_EQ(r.run, given++);
    return given < 2;
  });
  EXPECT_EQ(n, given);
  EXPECT_GE(n, 2u);
}

// Runs abandoned part way give no row: what comes is whole runs only. Here
// the first row abandons the rest, which are far from their end.
TEST(Experiment, AbandonedRunsGiveNoRow) {
  ExperimentPlan plan;
  plan.seeds = {1, 2, 3, 4, 5, 6};
  plan.ticks = 1000000;
  plan.jobs = 3;
  std::atomic<bool> abandon{false};
  plan.abandon = &abandon;
  std::vector<SweepRow> rows;
  const std::size_t n = RunExperiment(plan, AllRuns(plan.Runs()), [&](const ExperimentRow& r) {
    rows.push_back(r.row);
    abandon = true;
    return true;
  });
  ASSERT_EQ(n, rows.size());
  ASSERT_GE(n, 1u);
  EXPECT_LT(n, plan.Runs());
  for (const SweepRow& r : rows) {
    EXPECT_FALSE(r.result.stopped) << "seed " << r.seed;
    const SweepRow whole{r.seed, RunSeed({.seed = static_cast<std::uint16_t>(r.seed), .ticks = plan.ticks}), {}, {}, {},
                         {}};
    EXPECT_EQ(ExperimentRowText("", r), ExperimentRowText("", whole));
  }
}

}  // namespace
}  // namespace quorblet
