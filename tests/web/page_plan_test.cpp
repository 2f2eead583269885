// The page's experiment worlds as a batch runner's grid: the axes, each
// world's point in the grid's order, the --points of them and the command;
// refusals; and a run's record read back to the same values.
#include <gtest/gtest.h>

#include "run/experiment_command_line.h"
#include "sim/world_def.h"
#include "web/page_plan.h"
#include "web/page_run_record.h"

namespace quorblet {
namespace {

TEST(PagePlan, TheWorldsAreTheGridsPointsOfTheParametersTheyDifferIn) {
  const struct {
    const char* worlds;
    const char* command;
    std::vector<std::size_t> points, given;
    std::vector<std::int64_t> option;  // --points
  } cases[] = {
      {"mating_exponent=0\n--\nmating_exponent=8\n",
       "quorblet-batch --seeds 1-3 --ticks 100 --vary mating_exponent=0,8",
       {0, 1},
       {0, 1},
       {}},
      // Settings in common are the grid's world; a value's order is the worlds' first.
      {"death_max=0.002\nmating_exponent=8\n--\ndeath_max=0.002\nmating_exponent=0\n",
       "quorblet-batch --seeds 1-3 --ticks 100 --set death_max=0.002 --vary mating_exponent=8,0",
       {0, 1},
       {0, 1},
       {}},
      // Two parameters, in the parameters' order (velocity before mating_exponent): points 1 and 4.
      {"mating_exponent=0\nvelocity=2\n--\n",
       "quorblet-batch --seeds 1-3 --ticks 100 --vary velocity=2,1 --vary mating_exponent=0,8",
       {0, 3},
       {0, 1},
       {1, 4}},
      // Listed in the grid's order, whichever order they were given in.
      {"velocity=1\nmating_exponent=0\n--\nvelocity=2\n--\nvelocity=1\n",
       "quorblet-batch --seeds 1-3 --ticks 100 --vary velocity=1,2 --vary mating_exponent=0,8",
       {0, 1, 3},
       {0, 2, 1},
       {1, 2, 4}},
      // One world: no grid, the sweep's.
      {"velocity=2\n", "quorblet-batch --seeds 1-3 --ticks 100 --set velocity=2", {0}, {0}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.worlds);
    const Result<PagePlan> made = MakePagePlan(c.worlds, 3, 100);
    ASSERT_TRUE(made) << made.failure().line;
    EXPECT_EQ(ExperimentCommandLine(made->plan), c.command);
    EXPECT_EQ(made->points, c.points);
    EXPECT_EQ(made->given, c.given);
    EXPECT_EQ(made->PointsOption(), c.option);
  }
}

// The grid's world keeps the settings in common and the default of what varies; each world is its point.
TEST(PagePlan, EachWorldIsItsPointWhole) {
  const Result<PagePlan> made =
      MakePagePlan("death_max=0.002\nmating_exponent=0\nvelocity=2\n--\ndeath_max=0.002\n", 3, 100);
  ASSERT_TRUE(made) << made.failure().line;
  EXPECT_EQ(Describe(made->plan.world), "death_max=0.002");
  EXPECT_EQ(Describe(made->plan.grid.World(made->plan.world, made->points[0])),
            "velocity=2 mating_exponent=0 death_max=0.002");
  EXPECT_EQ(Describe(made->plan.grid.World(made->plan.world, made->points[1])), "death_max=0.002");
}

TEST(PagePlan, RefusesWhatNoGridHolds) {
  const struct {
    const char* worlds;
    const char* words;
  } cases[] = {
      {"velocity=1\n--\nvelocity=2\n--\nvelocity=3\n--\nvelocity=4\n--\nvelocity=5\n", "at most four worlds"},
      {"velocity=2\n--\nmating_exponent=8\nvelocity=2\n", "worlds 1 and 2 are the same world"},
      {"velocity=2\n--\nvelocity=3@50\n", "world 2 differs from world 1 in a change during the run"},
      {"velocity=2\n--\nvelocity=fast\n", "world 2: velocity"},
      {"capacity=150\n", "capacity"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.worlds);
    const Result<PagePlan> made = MakePagePlan(c.worlds, 3, 100);
    ASSERT_FALSE(made);
    EXPECT_NE(made.failure().line.find(c.words), std::string::npos) << made.failure().line;
  }
}

TEST(PageRunRecord, ReadsBackTheSameValues) {
  RunResult r;
  r.outcome.end = End::Full;
  r.end_tick = 2921;
  r.population = 700;
  r.mean_strength = 1.0 / 3.0;
  const std::vector<PopulationSample> samples = {{75, 200, 4.5 + 1e-15}, {150, 0, 0.0}};
  const Result<RunOfRecord> back = ReadRunRecord(RunRecord(r, samples));
  ASSERT_TRUE(back) << back.failure().line;
  EXPECT_EQ(back->result.outcome.end, End::Full);
  EXPECT_EQ(back->result.end_tick, 2921);
  EXPECT_EQ(back->result.population, 700);
  EXPECT_EQ(back->result.mean_strength, 1.0 / 3.0);
  EXPECT_FALSE(back->result.stopped);
  ASSERT_EQ(back->samples.size(), 2u);
  EXPECT_EQ(back->samples[0].mean_strength, 4.5 + 1e-15);
  EXPECT_EQ(back->samples[1].tick, 150);
  // Torn or of something else: refused.
  const std::string whole = RunRecord(r, samples);
  EXPECT_FALSE(ReadRunRecord(whole.substr(0, whole.size() - 3)));
  EXPECT_FALSE(ReadRunRecord("7 1 2 0x1p+0 0\n"));
  EXPECT_FALSE(ReadRunRecord(""));
}

}  // namespace
}  // namespace quorblet
