// Seeds under generator=philox through the batch runner's front doors: the
// command line, world files (past TOML's integers as strings), experiment
// files and the rows' seed column; a classic world's seeds refused past
// 65535 with the words it always had.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "run_program.h"

namespace quorblet {
namespace {

using testing::FreshFolder;
using testing::RunApp;

// Runs quorblet-batch with small world and experiment files and checks its exit status, standard
// output and standard error as text. The tests share a folder fixture, and what one run prints is
// often the next run's input: a printed world is saved and loaded, and shard parts are merged and
// their record replayed. Equality of whole outputs, not fixed numbers, shows that two routes give
// the same simulation. Write's temporary stream is closed at the end of its statement, so the text
// is on disk before a later run opens it.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

class PhiloxSeeds : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = FreshFolder("philox"); }
  // Runs after a failed ASSERT too, so a test that stops halfway still leaves no files behind.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

// 2^64 - 1, the largest unsigned 64-bit value. It is text because it is pasted into command lines
// and searched for in output; TOML's signed 64-bit integers end at 9223372036854775807.
constexpr const char* kLast = "18446744073709551615";

TEST_F(PhiloxSeeds, EachWorldTakesItsGeneratorsSeedsAndRefusesOthersInOneLine) {
  const std::string f = dir_;
  // The refusals name the column where the value starts: "seed = " is 7 characters, so 70000 is at
  // column 8; "generator = " is 12, which gives column 13 for number.toml.
  Write(f + "/classic.toml", "seed = 70000\n");
  Write(f + "/wide.toml", "generator = \"philox\"\nseed = -1\n");
  Write(f + "/number.toml", "generator = 2\n");
  Write(f + "/string.toml", "seed = \"70000\"\n");
  Write(f + "/e.toml", "seeds = \"65535-65536\"\nticks = 10\n[vary]\nvelocity = [1, 2]\n");
  // The values sit just past a limit where they can: 65536 for classic, 2^64 for philox, and
  // 0-16777216, which is 16777217 seeds, one over the most a sweep takes.
  const struct {
    std::string args, line;
  } cases[] = {
      {"--seed 65536", "--seed must be a whole number from 0 to 65535, not '65536'"},
      {"--seeds 1-70000",
       "--seeds must be A-B, all, or a comma list of seeds and ranges from 0 to 65535 "
       "(as 1,7,100-200), not '1-70000'"},
      {"--seed 18446744073709551616 --set generator=philox",
       "--seed must be a whole number from 0 to 18446744073709551615, not '18446744073709551616'"},
      {"--seeds all --set generator=philox",
       "--seeds must be A-B or a comma list of seeds and ranges from 0 to 18446744073709551615 "
       "(as 1,7,100-200), at most 16777216 seeds, not 'all'"},
      {"--seeds 0-16777216 --set generator=philox", "--seeds must be A-B or a comma list"},
      {"--world " + f + "/classic.toml",
       "world file '" + f + "/classic.toml' line 1 column 8: seed=70000: seed takes a whole number from 0 to 65535"},
      {"--world " + f + "/string.toml", "world file '" + f +
                                            "/string.toml' line 1 column 8: seed=\"70000\": "
                                            "seed takes a whole number from 0 to 65535"},
      {"--world " + f + "/wide.toml", "world file '" + f +
                                          "/wide.toml' line 2 column 8: seed=-1: seed takes a "
                                          "whole number from 0 to 18446744073709551615"},
      {"--world " + f + "/number.toml",
       "world file '" + f + "/number.toml' line 1 column 13: generator=2: generator takes classic or philox"},
      {"--experiment " + f + "/e.toml", "experiment file '" + f + "/e.toml' line 1 column 9: seeds takes A-B, all"},
  };
  for (const auto& c : cases) {
    const auto r = RunApp("quorblet-batch", c.args + " --ticks 10 --no-draw");
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    // Finding the text at position 0 makes this a prefix test, so a case may give only the start
    // of a long message.
    EXPECT_EQ(r.err.rfind("quorblet-batch: " + c.line, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// The largest seed goes into a printed world as a string and comes back
// out of it the same run; the same world's sweep rows name it.
TEST_F(PhiloxSeeds, TheLargestSeedGoesThroughAWorldFileAndTheRows) {
  const std::string run = std::string("--seed ") + kLast + " --set generator=philox --set velocity=2";
  const auto printed = RunApp("quorblet-batch", run + " --print-world");
  ASSERT_EQ(printed.status, 0) << printed.err;
  // The newline in front ties the match to the start of a line, and the quotes show that the seed
  // was printed as a string.
  EXPECT_NE(printed.out.find(std::string("\nseed = \"") + kLast + "\"\n"), std::string::npos) << printed.out;
  EXPECT_NE(printed.out.find("\ngenerator = \"philox\"\n"), std::string::npos) << printed.out;
  Write(dir_ + "/w.toml", printed.out);
  const auto again = RunApp("quorblet-batch", "--world " + dir_ + "/w.toml --print-world");
  // Printing the loaded world must give the same bytes, so neither the seed nor the generator is
  // lost or rewritten on the way.
  EXPECT_EQ(again.out, printed.out);
  const auto by_options = RunApp("quorblet-batch", run + " --ticks 600 --no-draw");
  const auto by_file = RunApp("quorblet-batch", "--world " + dir_ + "/w.toml --ticks 600 --no-draw");
  ASSERT_EQ(by_options.status, 0) << by_options.err;
  EXPECT_EQ(by_file.out, by_options.out);
  // Not the classic world's run of any seed: the stream is Philox's.
  EXPECT_NE(by_options.out, RunApp("quorblet-batch", "--seed 65535 --set velocity=2 --ticks 600 --no-draw").out);
  // The range ends at the largest 64-bit value, where a counter stepped past the end would wrap to
  // 0; 65536 is the first seed that classic refuses.
  const auto rows = RunApp("quorblet-batch",
                           "--seeds 18446744073709551614-18446744073709551615,65536 "
                           "--set generator=philox --ticks 150");
  ASSERT_EQ(rows.status, 0) << rows.err;
  EXPECT_NE(rows.out.find("\n65536,ticks,150,"), std::string::npos) << rows.out;
  EXPECT_NE(rows.out.find("\n18446744073709551614,ticks,150,"), std::string::npos) << rows.out;
  EXPECT_NE(rows.out.find(std::string("\n") + kLast + ",ticks,150,"), std::string::npos) << rows.out;
}

// An experiment of philox seeds in shards merges into the rows of one run;
// its parts are another experiment's to the classic world's command line;
// a part's record makes the experiment again.
TEST_F(PhiloxSeeds, AnExperimentsShardsAndRecordsKeepTheGenerator) {
  // Three seeds by two velocities make six runs. Seed 65535 is valid under either generator, the
  // other two under philox alone.
  const std::string experiment =
      "--seeds 65535-65536,18446744073709551615 --vary velocity=1,2 --set generator=philox --ticks 200";
  const auto whole = RunApp("quorblet-batch", experiment);
  ASSERT_EQ(whole.status, 0) << whole.err;
  for (const char* shard : {"1/2", "2/2"}) {
    const auto part = RunApp("quorblet-batch", experiment + " --shard " + shard + " --out " + dir_ + "/parts");
    ASSERT_EQ(part.status, 0) << part.err;
  }
  // The merge is given the same experiment options as the shards, since the parts are checked
  // against them.
  const auto merged = RunApp("quorblet-batch", experiment + " --merge " + dir_ + "/parts");
  ASSERT_EQ(merged.status, 0) << merged.err;
  EXPECT_EQ(merged.out, whole.out);
  // The seeds differ here as well as the generator, yet the message must name the generator.
  const auto classic =
      RunApp("quorblet-batch", "--seeds 1-2 --vary velocity=1,2 --ticks 200 --merge " + dir_ + "/parts");
  EXPECT_EQ(classic.status, 2);
  EXPECT_NE(classic.err.find("generator \"philox\" there, none here"), std::string::npos) << classic.err;
  // The record lies beside the first shard's part but describes the whole experiment, so running
  // it gives all the rows and not just that shard's.
  const auto again = RunApp("quorblet-batch", "--experiment " + dir_ + "/parts/part-1-of-2.csv.experiment.toml");
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, whole.out);
}

}  // namespace
}  // namespace quorblet
