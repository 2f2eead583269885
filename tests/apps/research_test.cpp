// A sweep's research outputs as a program writes them: the samples file
// row for row equal to the single runs, the report picture, their errors.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>

#include "child_process.h"
#include "run_program.h"

namespace quorblet {
namespace {

using testing::LastLine;
using testing::ReadFile;
using testing::RunApp;

// The rows of one seed's single run, with the seed in front.
std::string SingleRows(int seed, const std::string& ticks) {
  // The exit status is not checked here: a single run that failed would give too few rows, which
  // the caller's comparison shows.
  const auto r = RunApp("quorblet-batch", "--no-draw --ticks " + ticks + " --seed " + std::to_string(seed));
  std::istringstream lines(r.out);
  std::string line, rows;
  // Read and dropped, because the caller's expected text starts with one header for all the seeds.
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) rows += std::to_string(seed) + "," + line + "\n";
  return rows;
}

// Seed 146 dies out in tick 10557 (first found empty at 10575); the others
// fill their tables or run on.
TEST(Research, SamplesAreEveryWorldsSingleRunRowsInSeedOrder) {
  const std::string dir = testing::FreshFolder("research") + "/";
  const auto sweep = RunApp("quorblet-batch", "--seeds 148,144-147 --ticks 11000 --jobs 3 --no-draw --samples " + dir +
                                                  "samples.csv --report " + dir + "report.png");
  ASSERT_EQ(sweep.status, 0) << sweep.err;
  std::string expected = "seed,tick,population,mean_strength\n";
  for (int seed = 144; seed <= 148; ++seed) expected += SingleRows(seed, "11000");
  EXPECT_EQ(ReadFile(dir + "samples.csv"), expected);
  EXPECT_EQ(LastLine(sweep.err).rfind("summary: 5 runs: ", 0), 0u) << sweep.err;
  // Each end its own ticks: the died-out run's end tick, 11000, is not when
  // it died, which its died_out measure says.
  EXPECT_NE(LastLine(sweep.err).find(": 1 filled the table (20.0%, 95% CI 3.6-62.4%; tick: median 10794, 10th "
                                     "percentile 10794, 90th percentile 10794), 1 died out (20.0%, 95% CI "
                                     "3.6-62.4%; the died_out measure says when), 3 ran all ticks"),
            std::string::npos)
      << sweep.err;
  const auto measured = RunApp("quorblet-batch", "--seeds 144-148 --ticks 11000 --no-draw --measure died_out");
  EXPECT_NE(LastLine(measured.err)
                .find("1 died out (20.0%, 95% CI 3.6-62.4%; tick: median 10557, 10th percentile "
                      "10557, 90th percentile 10557), 3 ran all ticks"),
            std::string::npos)
      << measured.err;

  // A PNG of the screen's size.
  const std::string png = ReadFile(dir + "report.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\xe0", 8)) << "640 x 480";
}

TEST(Research, DrawnOrNotTheSamplesAreTheSame) {
  const std::string dir = testing::FreshFolder("research") + "/";
  const auto drawn = RunApp("quorblet-batch", "--seeds 7-9 --ticks 17000 --samples " + dir + "drawn.csv");
  const auto bare = RunApp("quorblet-batch", "--seeds 7-9 --ticks 17000 --no-draw --samples " + dir + "bare.csv");
  EXPECT_EQ(drawn.status, 0);
  EXPECT_EQ(bare.status, 0);
  EXPECT_EQ(drawn.out, bare.out);
  const std::string samples = ReadFile(dir + "drawn.csv");
  EXPECT_EQ(samples, ReadFile(dir + "bare.csv"));
  // Seed 7 dies out in tick 16725 and runs on empty to 17000.
  std::istringstream lines(samples);
  int rows_of_7 = 0;
  // Counts the lines that start with "7,"; each comparison adds 0 or 1.
  for (std::string line; std::getline(lines, line);) rows_of_7 += line.rfind("7,", 0) == 0;
  // Integer division gives 226: a row each 75 ticks, the first at tick 75 and the last at 226 * 75
  // = 16950, which is the row sought next. A row for tick 0 would make 227.
  EXPECT_EQ(rows_of_7, 17000 / 75);
  // An empty world still gets its rows, and its mean is written as zero although there is nothing
  // to average.
  EXPECT_NE(samples.find("\n7,16950,0,0.000000\n"), std::string::npos);
}

TEST(Research, NoTicksGiveNoSamplesAndAReportStill) {
  const std::string dir = testing::FreshFolder("research") + "/";
  const auto r = RunApp("quorblet-batch",
                        "--seeds 0-99 --ticks 0 --no-draw --samples " + dir + "none.csv --report " + dir + "none.png");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 101);
  EXPECT_EQ(ReadFile(dir + "none.csv"), "seed,tick,population,mean_strength\n");
  EXPECT_EQ(ReadFile(dir + "none.png").substr(1, 3), "PNG");
}

// Stopped by a signal, a sweep's samples and report cover the rows it
// printed: the samples are those of the sweep of just those seeds.
TEST(Research, ASignalledSweepWritesTheSamplesOfTheRowsDone) {
  const std::string dir = testing::FreshFolder("research") + "/";
  testing::ChildProcess sweep("quorblet-batch", {"--seeds", "all", "--no-draw", "--jobs", "4", "--samples",
                                                 dir + "cut.csv", "--report", dir + "cut.png"});
  ASSERT_TRUE(sweep.WaitForLines(13));
  sweep.Signal(SIGTERM);
  EXPECT_EQ(sweep.Wait(), 143);
  const std::string out = sweep.Out();
  const int done = static_cast<int>(std::count(out.begin(), out.end(), '\n')) - 1;
  ASSERT_GE(done, 12);
  const auto again =
      RunApp("quorblet-batch", "--no-draw --seeds 0-" + std::to_string(done - 1) + " --samples " + dir + "whole.csv");
  EXPECT_EQ(again.out, out);
  EXPECT_EQ(ReadFile(dir + "cut.csv"), ReadFile(dir + "whole.csv"));
  EXPECT_EQ(ReadFile(dir + "cut.png").substr(1, 3), "PNG");
}

TEST(Research, RefusesOutputsItCannotWriteWithOneLine) {
  struct Case {
    const char* args;
    const char* says;
  };
  const Case cases[] = {
      {"--seed 3 --samples s.csv", "--samples, --report and --summary are for --seeds sweeps"},
      {"--report r.png", "--samples, --report and --summary are for --seeds sweeps"},
      {"--seeds 1-2 --band ci", "--band is for --report"},
      {"--seeds 1-2 --summary s.csv --band percentiles", "--band is for --report"},
      {"--seed 3 --summary s.csv", "--samples, --report and --summary are for --seeds sweeps"},
      {"--seed 3 --no-draw --measure sd,died_out",
       "--measure died_out is a column of a sweep's rows: a single run has only samples"},
      {"--seed 3 --no-draw --measure sd --measure peak_population",
       "--measure peak_population is a column of a sweep's rows: a single run has only samples"},
      {"--seeds 1-2 --samples -", "--samples '-' is standard output, where the rows go"},
      {"--seeds 1-2 --report /dev/stdout", "--report '/dev/stdout' is standard output, where the rows go"},
      // Other names of standard output, and of one file twice: the same device and inode.
      {"--seeds 1-2 --samples /dev/fd/1", "--samples '/dev/fd/1' is standard output, where the rows go"},
      {"--seeds 1-2 --report /proc/self/fd/1", "--report '/proc/self/fd/1' is standard output, where the rows go"},
      {"--seeds 1-2 --samples a.csv --report ./a.csv", "--samples 'a.csv' and --report './a.csv' are the same file"},
      {"--seeds 1-2 --samples /nonexistent/dir/s.csv", "cannot write the samples '/nonexistent/dir/s.csv'"},
      {"--seeds 1-2 --report /nonexistent/dir/r.png", "cannot write the report '/nonexistent/dir/r.png'"},
  };
  for (const Case& c : cases) {
    const auto r = RunApp("quorblet-batch", c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
  }
}

// --measure is repeatable: every one given adds its columns, as one list does.
TEST(Research, RepeatedMeasuresAddUp) {
  const struct {
    std::string repeated, listed, header_end;
  } cases[] = {
      {"--measure sd --measure males", "--measure sd,males", ",sd,males"},
      {"--measure males --measure sd,variance --measure males", "--measure variance,sd,males", ",variance,sd,males"},
      {"--measure died_out --measure all", "--measure all", ",peak_population,peak_tick"},
  };
  for (const auto& c : cases) {
    const std::string sweep = "--seeds 1-2 --ticks 150 ";
    const auto repeated = RunApp("quorblet-batch", sweep + c.repeated);
    const auto listed = RunApp("quorblet-batch", sweep + c.listed);
    EXPECT_EQ(repeated.status, 0) << repeated.err;
    EXPECT_EQ(repeated.out, listed.out) << c.repeated;
    const std::string header = repeated.out.substr(0, repeated.out.find('\n'));
    EXPECT_EQ(header.substr(header.size() - std::min(header.size(), c.header_end.size())), c.header_end) << c.repeated;
  }
  // A single run's samples take the measures of samples from "all".
  EXPECT_EQ(RunApp("quorblet-batch", "--seed 1 --ticks 75 --no-draw --measure all").status, 0);
}

TEST(Research, AFullDiskLosesTheSamplesOrTheReportWithOneLine) {
  // On Linux this device opens normally but fails every write with "No space left on device", so
  // the error arises while writing and not while opening.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  for (const char* file : {"samples", "report"}) {
    const auto r = RunApp("quorblet-batch", std::string("--seeds 1-3 --ticks 300 --no-draw --") + file + " /dev/full");
    // Status 1, not the 2 of a refused command line: the options are valid and the sweep runs, but
    // its output is lost.
    EXPECT_EQ(r.status, 1) << file;
    EXPECT_EQ(LastLine(r.err),
              std::string("quorblet-batch: cannot write the ") + file + " '/dev/full': No space left on device");
  }
}

}  // namespace
}  // namespace quorblet
