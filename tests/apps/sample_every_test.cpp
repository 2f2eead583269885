// The outputs' sample cadence, --sample-every: samples at its ticks and no
// result changed, summaries at its ticks only, records that remake their
// files at it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "run_program.h"

namespace quorblet {
namespace {

using testing::ReadFile;
using testing::RunApp;

// The lines of text after its header.
std::vector<std::string> Body(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

class SampleEvery : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = testing::FreshFolder("sample-every") + "/"; }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

// A single run's rows and a sweep's samples come every N ticks; a sample at
// a tick both cadences take is the same, and the sweep's rows and the
// stderr lines are the default's.
TEST_F(SampleEvery, TakesSamplesAtItsTicksAndChangesNoResult) {
  const std::string one = "--seed 5 --ticks 900 --no-draw --measure variance";
  const std::string many = "--seeds 1-4 --ticks 900 --no-draw --set when_full=lose --set capacity=210";
  const auto plain = RunApp("quorblet-batch", one);
  const auto plain_sweep = RunApp("quorblet-batch", many + " --samples " + dir_ + "s75.csv");
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::vector<std::string> plain_rows = Body(plain.out);
  for (const int every : {1, 50, 150, 900}) {
    SCOPED_TRACE(every);
    const std::string cadence = " --sample-every " + std::to_string(every);
    const auto r = RunApp("quorblet-batch", one + cadence);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, plain.err);
    const std::vector<std::string> rows = Body(r.out);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(900 / every));
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const int tick = static_cast<int>(k + 1) * every;
      EXPECT_EQ(rows[k].substr(0, rows[k].find(',')), std::to_string(tick));
      if (tick % 75 == 0) {
        EXPECT_EQ(rows[k], plain_rows[static_cast<std::size_t>(tick / 75 - 1)]);
      }
    }
    const std::string samples = dir_ + "s" + std::to_string(every) + ".csv";
    const auto sweep = RunApp("quorblet-batch", many + cadence + " --samples " + samples);
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    EXPECT_EQ(sweep.out, plain_sweep.out);
    EXPECT_EQ(Body(ReadFile(samples)).size(), static_cast<std::size_t>(4 * 900 / every));
  }
}

// --summary-at takes the ticks of the cadence in force, and says which.
TEST_F(SampleEvery, TheSummaryIsTakenAtASampleTickOfTheCadence) {
  const struct {
    const char* args;
    const char* refusal;  // "" when it runs
  } cases[] = {
      {"--sample-every 50 --summary-at 100", ""},
      {"--summary-at 100 --sample-every 50", ""},
      {"--sample-every 50", ""},
      {"--sample-every 50 --summary-at 75",
       "quorblet-batch: --summary-at must be a sample tick (50, 100, ...) or end, not '75'"},
      {"--summary-at 100", "quorblet-batch: --summary-at must be a sample tick (75, 150, ...) or end, not '100'"},
  };
  const auto plain =
      RunApp("quorblet-batch", "--seeds 1-3 --ticks 300 --no-draw --summary " + dir_ + "p.csv --summary-at 150");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = RunApp("quorblet-batch", "--seeds 1-3 --ticks 300 --no-draw --summary " + dir_ + "s.csv " + c.args);
    if (*c.refusal != '\0') {
      EXPECT_EQ(r.status, 2);
      EXPECT_EQ(r.err, std::string(c.refusal) + "\n");
      continue;
    }
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, plain.out);
  }
  // Tick 150 is a sample of either cadence: the same summary.
  ASSERT_EQ(RunApp("quorblet-batch",
                   "--seeds 1-3 --ticks 300 --no-draw --sample-every 50 --summary " + dir_ + "s.csv --summary-at 150")
                .status,
            0);
  EXPECT_EQ(ReadFile(dir_ + "s.csv"), ReadFile(dir_ + "p.csv"));
}

// A record of a run at another cadence holds it and makes its files again
// byte for byte; a record at the default cadence does not name it.
TEST_F(SampleEvery, ARecordRemakesItsFilesAtItsCadence) {
  const std::string args = "--seeds 1-3 --ticks 400 --no-draw --vary mating_exponent=0,8 --measure variance";
  const auto first = RunApp("quorblet-batch", args + " --sample-every 40 --samples " + dir_ + "s.csv --summary " +
                                                  dir_ + "sum.csv --summary-at 360");
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string record = ReadFile(dir_ + "sum.csv.experiment.toml");
  EXPECT_NE(record.find("\nsample_every = 40\n"), std::string::npos) << record;
  EXPECT_NE(record.find(" --sample-every 40 "), std::string::npos) << record;
  const auto again = RunApp("quorblet-batch", "--no-draw --experiment " + dir_ + "sum.csv.experiment.toml --samples " +
                                                  dir_ + "s2.csv --summary " + dir_ + "sum2.csv");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, first.out);
  EXPECT_EQ(ReadFile(dir_ + "s2.csv"), ReadFile(dir_ + "s.csv"));
  EXPECT_EQ(ReadFile(dir_ + "sum2.csv"), ReadFile(dir_ + "sum.csv"));
  ASSERT_EQ(RunApp("quorblet-batch", args + " --summary " + dir_ + "plain.csv").status, 0);
  EXPECT_EQ(ReadFile(dir_ + "plain.csv.experiment.toml").find("sample_every"), std::string::npos);
}

}  // namespace
}  // namespace quorblet
