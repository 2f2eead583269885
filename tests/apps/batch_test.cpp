// The batch runner as a program: its output formats, its ends, its errors.
#include <gtest/gtest.h>

#include <unistd.h>

#include "run_program.h"

namespace quorblet {
namespace {

using testing::LastLine;
using testing::RunApp;

TEST(Batch, PrintsOneSampleRowEverySeventyFiveTicks) {
  const auto r = RunApp("quorblet-batch", "--seed 1 --ticks 300");
  EXPECT_EQ(r.status, 0);
  std::istringstream lines(r.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "tick,population,mean_strength");
  int rows = 0;
  while (std::getline(lines, line)) {
    ++rows;
    // Row k is at tick 75 * k, so the first row is tick 75 and there is none for tick 0; 300 ticks
    // give the 4 rows counted below.
    EXPECT_EQ(line.substr(0, line.find(',')), std::to_string(75 * rows));
    // The mean is the last column, so what follows the line's last '.' is its decimals.
    EXPECT_EQ(line.size() - line.rfind('.') - 1, 6u) << "mean printed with %.6f";
  }
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(LastLine(r.err), "ended: ticks 300");
}

TEST(Batch, EndsWithTheTableFullAndTheSameResultsDrawnOrNot) {
  const std::string dir = ::testing::TempDir();
  // No --ticks here: the run must stop by itself when the table is full. Each run dumps to its own
  // file, so that the two can be compared afterwards.
  const auto drawn = RunApp("quorblet-batch", "--seed 1 --dump " + dir + "d1.csv");
  const auto bare = RunApp("quorblet-batch", "--seed 1 --no-draw --dump " + dir + "d2.csv");
  EXPECT_EQ(LastLine(drawn.err), "ended: full 11453");
  EXPECT_EQ(drawn.err, bare.err);
  EXPECT_EQ(drawn.out, bare.out);
  const std::string dump = testing::ReadFile(dir + "d1.csv");
  EXPECT_EQ(dump, testing::ReadFile(dir + "d2.csv"));
  EXPECT_EQ(dump.substr(0, dump.find('\n')),
            "slot,sex,strength,age,pregnant,x,y,direction,mom_strength,mom_sex,dad_strength,dad_sex");
  // One header line and 700 rows, each ended by a newline.
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 701);
}

// The tick the last creature dies in is said as it comes, drawn or not; the
// run goes on to its end, its rows and end line as ever. A sweep's rows say
// it for themselves.
TEST(Batch, AWorldThatDiesOutSaysSoAndRunsOn) {
  const std::string world = "--seed 4242 --ticks 600 --set death_min=0.01 --set death_max=0.02";
  for (const char* draw : {"", " --no-draw"}) {
    const auto r = RunApp("quorblet-batch", world + draw);
    EXPECT_EQ(r.status, 0);
    // The whole of stderr is compared, so a second died-out line or any other message fails too.
    // The settings are expected with death_max first, though the command gives death_min first.
    EXPECT_EQ(r.err, "world: death_max=0.02 death_min=0.01\ndied out at tick 378\nended: ticks 600\n") << draw;
    // Tick 378 falls between the samples at 375 and 450, so one creature is still counted at 375.
    // An empty world's mean is printed as 0.000000.
    EXPECT_NE(r.out.find("\n375,1,5.000000\n450,0,0.000000\n525,0,0.000000\n600,0,0.000000\n"), std::string::npos)
        << r.out;
  }
  const auto classic = RunApp("quorblet-batch", "--seed 726 --ticks 13000 --no-draw");
  EXPECT_EQ(classic.err, "died out at tick 12374\nended: ticks 13000\n");
  const auto sweep = RunApp("quorblet-batch", "--seeds 726 --ticks 13000");
  EXPECT_EQ(sweep.err.find("died out at"), std::string::npos) << sweep.err;
}

// A world whose selection draw sets the expired back below their old age
// dies out and lives again: the single run says each time it died out, and
// the sweep's row is the single run's end, its died_out the last of them
// (0 for a world seeded with nobody living, as the single run says).
TEST(Batch, AWorldThatLivesAgainIsOneRunFromEveryDoor) {
  // Each world must begin with "--seed N ", since the loop below cuts the seed out by position,
  // and must set something, so that stderr opens with a "world:" line to skip.
  const struct {
    const char* world;
    const char* said;   // the single run's died-out lines
    const char* sweep;  // the sweep's row after the seed
  } cases[] = {
      {"--seed 41488 --ticks 7950 --set dead=5974 --set old=5981 --set pregnancy=73 --set seed_ages=165 "
       "--set strength_min=3.813 --set death_min=0.0004354 --set spin_chance=0.1496 --set mating_distance=19.59",
       "died out at tick 5893\n", "ticks,7950,1,8.500000,"},
      {"--seed 17611 --ticks 12000 --set dead=5886 --set old=5890 --set pregnancy=238 --set death_max=0.002166 "
       "--set death_min=0.0004722 --set strength_max=7.657 --set strength_min=-0.7403",
       "died out at tick 9789\ndied out at tick 11619\n", "ticks,12000,0,0.000000,11619"},
      {"--seed 3 --ticks 600 --set population=1 --set seed_ages=32767 --set dead=5000", "died out at tick 0\n",
       "ticks,600,0,0.000000,0"},
  };
  for (const auto& c : cases) {
    const std::string world = c.world;
    const auto single = RunApp("quorblet-batch", world + " --no-draw");
    EXPECT_EQ(single.status, 0);
    // Takes what lies between the first line and the last "ended:", which is the died-out lines
    // alone, however many there are.
    const std::size_t first = single.err.find('\n') + 1;
    EXPECT_EQ(single.err.substr(first, single.err.rfind("ended:") - first), c.said) << c.world;
    // "--seed " is 7 characters long: in "--seed 41488 --ticks" the next space is at 12, which
    // leaves the 5 digits.
    const std::string seed = world.substr(7, world.find(' ', 7) - 7);
    // The text from position 7 starts with the seed itself, so putting "--seeds " before it makes
    // a sweep of that one seed with the same settings.
    const auto sweep = RunApp("quorblet-batch", "--seeds " + world.substr(7) + " --no-draw --measure died_out");
    EXPECT_EQ(sweep.status, 0);
    // The newlines on both sides make this a match of the whole row. The first case therefore
    // expects an empty died_out: its world died out at 5893 but has one creature living at the
    // end.
    EXPECT_NE(sweep.out.find("\n" + seed + "," + c.sweep + "\n"), std::string::npos) << sweep.out;
  }
}

// The seed is read back from stderr, where stoi stops at the end of the digits, and given to a
// second run. Only stdout is compared, as the first run's stderr has the seed line besides.
TEST(Batch, WithoutASeedNamesTheClockSeedFirst) {
  const auto r = RunApp("quorblet-batch", "--ticks 1");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err.rfind("seed: ", 0), 0u) << r.err;
  const int seed = std::stoi(r.err.substr(6));
  const auto again = RunApp("quorblet-batch", "--ticks 1 --seed " + std::to_string(seed));
  EXPECT_EQ(again.out, r.out);
}

TEST(Batch, RejectsBadArgumentsWithStatusTwoAndOneLine) {
  // 65536 is one past kLastSeed, and 5-2 is a range written backwards. "1e3" is refused for
  // --ticks, though ParseChangeTick takes it for a change's tick.
  const char* cases[] = {"--frobnicate",
                         "--seed 65536",
                         "--seed -1",
                         "--seed x",
                         "--ticks -5",
                         "--ticks 1e3",
                         "--ticks",
                         "--seed 1 --dump /nonexistent/dir/d.csv",
                         "--no-draw --screenshot x.png",
                         "--seeds 5-2",
                         "--jobs 2"};
  for (const char* args : cases) {
    const auto r = RunApp("quorblet-batch", args);
    EXPECT_EQ(r.status, 2) << args;
    // Empty stdout shows that the refusal came before even the header was printed, also for the
    // dump that cannot be opened.
    EXPECT_EQ(r.out, "") << args;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
  }
}

TEST(Batch, SweepRowsEqualSingleRunsInSeedOrder) {
  // Three jobs share four seeds, so runs may finish in another order than the rows must have. The
  // limit of 12000 lies past tick 11453, where seed 1 fills its table.
  const auto sweep = RunApp("quorblet-batch", "--seeds 1-4 --jobs 3 --ticks 12000 --no-draw");
  EXPECT_EQ(sweep.status, 0);
  std::istringstream lines(sweep.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "seed,end,end_tick,population,mean_strength");
  std::getline(lines, line);
  EXPECT_EQ(line.rfind("1,full,11453,", 0), 0u) << line;
  for (int seed = 2; seed <= 4; ++seed) {
    std::getline(lines, line);
    EXPECT_EQ(line.rfind(std::to_string(seed) + ",", 0), 0u);
    const auto single = RunApp("quorblet-batch", "--no-draw --ticks 12000 --seed " + std::to_string(seed));
    const std::string end = LastLine(single.err);
    // The end line closes with its tick, as in "ended: full 11453", so the last word is what the
    // sweep's end_tick must show for a full table.
    const std::string tick = end.substr(end.rfind(' ') + 1);
    const std::string kind = end.find("full") != std::string::npos ? "full" : "ticks";
    // Compares seed, end and end_tick, as in "2,ticks,12000,"; the closing comma keeps a longer
    // number from matching. Population and mean are not compared here.
    EXPECT_EQ(line.rfind(std::to_string(seed) + "," + kind + "," + (kind == "full" ? tick : "12000") + ",", 0), 0u)
        << line << " vs " << end;
  }
  EXPECT_EQ(LastLine(sweep.err).rfind("summary: 4 runs", 0), 0u) << sweep.err;
}

}  // namespace
}  // namespace quorblet
