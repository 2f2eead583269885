// A sweep's run of a world that died out stops once no creature can be born
// again; its result must be the one of the run through every tick.
#include <gtest/gtest.h>

#include "display/headless_screen.h"
#include "run/runner.h"
#include "run/sweep.h"
#include "sim/seam.h"

namespace quorblet {
namespace {

RunResult WholeRun(std::uint64_t seed, std::int64_t ticks, std::int32_t* last_tick) {
  World w(WorldDef{}, seed);
  NoSeam seam;
  const RunResult r = RunBatch(w, seam, ticks, nullptr);
  *last_tick = w.time;
  return r;
}

// Seed 7 dies out in tick 16725 of its 100000; the limits fall before it
// settles, and long after.
TEST(SettledRun, EndsAsTheRunThroughEveryTick) {
  for (const std::int64_t ticks : {16000, 30000, 100000}) {
    std::int32_t ran = 0;
    const RunResult whole = WholeRun(7, ticks, &ran);
    ASSERT_EQ(ran, ticks);
    for (const bool draw : {false, true}) {
      const RunResult r = RunSeed(WorldDef{}, 7, ticks, draw ? MakeScreen(HeadlessScreen::Opened) : MakeScreen());
      EXPECT_EQ(r.outcome.end, whole.outcome.end) << ticks;
      EXPECT_EQ(r.end_tick, whole.end_tick) << ticks;
      EXPECT_EQ(r.population, whole.population) << ticks;
      EXPECT_EQ(r.mean_strength, whole.mean_strength) << ticks;
    }
  }
}

// Every record of seed 7 is past its old age when the population first
// samples 0, so the run stops at that sample.
TEST(SettledRun, StopsAtTheFirstSampleThatFindsItSettled) {
  World w(WorldDef{}, 7);
  NoSeam seam;
  const RunResult r = RunBatch(w, seam, 100000, nullptr, nullptr, OnceSettled::Stop);
  EXPECT_EQ(r.end_tick, 100000);
  EXPECT_EQ(r.population, 0);
  EXPECT_TRUE(Settled(w));
  EXPECT_EQ(w.time, 16725);
}

}  // namespace
}  // namespace quorblet
