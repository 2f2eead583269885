// A sweep's samples of a world are its single run's rows: those the run
// took, and for a run stopped once settled, the empty ones of the ticks it
// only counted.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "display/headless_screen.h"
#include "run/csv_schema.h"
#include "run/runner.h"
#include "run/samples.h"
#include "run/sweep.h"
#include "sim/seam.h"

namespace quorblet {
namespace {

std::string Text(std::FILE* f) {
  std::string s;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
  return s;
}

// The rows of the run through every tick, each with the seed in front.
std::string SingleRunRows(std::uint64_t seed, std::int64_t ticks) {
  std::FILE* f = std::tmpfile();
  World w(WorldDef{}, seed);
  NoSeam seam;
  RunBatch(w, seam, ticks, f);
  const std::string rows = Text(f);
  std::fclose(f);
  std::string out;
  for (std::size_t at = 0; at < rows.size();) {
    const std::size_t nl = rows.find('\n', at);
    out += std::to_string(seed) + "," + rows.substr(at, nl + 1 - at);
    at = nl + 1;
  }
  return out;
}

std::string SweepRows(std::uint64_t seed, std::int64_t ticks, bool draw) {
  std::vector<PopulationSample> taken;
  const RunResult r = RunSeed({.seed = seed,
                               .ticks = ticks,
                               .screen = draw ? MakeScreen(HeadlessScreen::Opened) : MakeScreen(),
                               .samples = &taken});
  std::FILE* f = std::tmpfile();
  EXPECT_TRUE(WriteSampleRows("", seed, {taken, r.end_tick}, f));
  const std::string rows = Text(f);
  std::fclose(f);
  return rows;
}

// Seed 7 dies out and settles in tick 16725; seed 1 fills its table in tick
// 11453. Limits before, at and after those ends, and too short for a sample.
TEST(Samples, SweepRowsAreTheSingleRunsRows) {
  struct Case {
    std::uint64_t seed;
    std::int64_t ticks;
  };
  const Case cases[] = {{7, 16725}, {7, 20000}, {7, 20030}, {1, 11400}, {1, 12000}, {3, 74}, {3, 150}};
  for (const Case& c : cases) {
    const std::string single = SingleRunRows(c.seed, c.ticks);
    EXPECT_EQ(SweepRows(c.seed, c.ticks, false), single) << c.seed << " to " << c.ticks;
  }
  EXPECT_EQ(SweepRows(7, 20000, true), SingleRunRows(7, 20000)) << "drawn";
}

TEST(Samples, TicksNotRunAreEmptySamplesUpToTheEnd) {
  const std::vector<PopulationSample> taken = {{75, 3, 2.5}, {150, 0, 0.0}};
  std::vector<std::int32_t> ticks;
  WorldSamples{taken, 449}.ForEach([&](const PopulationSample& s) {
    ticks.push_back(s.tick);
    if (s.tick > 150) {
      EXPECT_EQ(s.population, 0);
    }
  });
  EXPECT_EQ(ticks, (std::vector<std::int32_t>{75, 150, 225, 300, 375}));
  std::FILE* f = std::tmpfile();
  ASSERT_TRUE(WriteSampleRows("", 12, {taken, 225}, f));
  EXPECT_EQ(Text(f), "12,75,3,2.500000\n12,150,0,0.000000\n12,225,0,0.000000\n");
  std::fclose(f);
}

}  // namespace
}  // namespace quorblet
