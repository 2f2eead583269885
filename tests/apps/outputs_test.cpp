// What the programs' outputs are worth when something goes wrong: a full
// disk, a signal, a reader that has gone, a kill. Every failure says so in
// one line and a status; every interruption keeps what was done.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "child_process.h"
#include "run_program.h"

namespace quorblet {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;
using testing::LastLine;
using testing::ReadFile;
using testing::RunApp;

// A seed whose world dies out early and then runs on empty: a run of it
// lasts as long as its tick limit, with rows coming all the time.
constexpr const char* kLongSeed = "726";
constexpr const char* kManyTicks = "100000000";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Folder() { return testing::FreshFolder("outputs"); }

int Entries(const std::string& dir) { return static_cast<int>(std::distance(fs::directory_iterator(dir), {})); }

TEST(Outputs, EveryProgramHasHelpAndVersionWithoutADisplay) {
  for (const char* program : {"quorblet", "quorblet-batch", "quorblet-gallery", "quorblet-dialogs"}) {
    if (!testing::ProgramBuilt(program)) continue;
    for (const char* flag : {"--help", "-h"}) {
      const auto help = testing::RunShell("env -u DISPLAY -u WAYLAND_DISPLAY " + testing::Command(program) + " " +
                                          flag);
      EXPECT_EQ(help.status, 0) << program << flag;
      EXPECT_NE(help.out.find(std::string("Usage: ") + program), std::string::npos) << program << help.out;
      EXPECT_NE(help.out.find("--version"), std::string::npos) << program;
      EXPECT_EQ(help.err, "") << program;
    }
    const auto version = RunApp(program, "--version");
    EXPECT_EQ(version.status, 0) << program;
    EXPECT_TRUE(std::regex_match(version.out, std::regex(std::string(program) + " [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.out;
    const auto wrong = RunApp(program, "--sed 5");
    EXPECT_EQ(wrong.status, 2) << program;
    EXPECT_EQ(wrong.err, std::string(program) + ": unknown argument: --sed 5 (see --help)\n");
  }
}

TEST(Outputs, BadValuesNameTheOptionAndWhatItTakes) {
  const struct {
    const char* args;
    const char* line;
  } cases[] = {
      {"--seed 65536", "quorblet-batch: --seed must be a whole number from 0 to 65535, not '65536'"},
      {"--seed", "quorblet-batch: --seed needs a value (see --help)"},
      {"--seed 1 --seed 2", "quorblet-batch: --seed is given more than once"},
      {"--ticks -5", "quorblet-batch: --ticks must be a whole number from 0 to 2147483647, not '-5'"},
      // The world's clock is 32 bits: a longer run would wrap it.
      {"--ticks 2147483648", "quorblet-batch: --ticks must be a whole number from 0 to 2147483647, not '2147483648'"},
      {"--seeds 1-3 --ticks 4294967296",
       "quorblet-batch: --ticks must be a whole number from 0 to 2147483647, not '4294967296'"},
      // A name with a newline is still one line.
      {"--seed 'a\nb'", "quorblet-batch: --seed must be a whole number from 0 to 65535, not 'a\\nb'"},
      {"--seeds 1-", "quorblet-batch: --seeds must be A-B, all, or a comma list of seeds and ranges from 0 to "
                     "65535 (as 1,7,100-200), not '1-'"},
      {"--no-draw=1", "quorblet-batch: --no-draw takes no value"},
      {"--dump ''", "quorblet-batch: --dump needs a file name"},
  };
  for (const auto& c : cases) {
    const auto r = RunApp("quorblet-batch", c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.err, std::string(c.line) + "\n") << c.args;
  }
}

TEST(Outputs, AFullDiskIsAFailureInOneLine) {
  const struct {
    const char* args;
    const char* line;
  } cases[] = {
      {"--seed 1 --ticks 300 >/dev/full", "quorblet-batch: cannot write standard output: No space left on device"},
      {"--seed 1 --ticks 300 --dump /dev/full", "quorblet-batch: cannot write the dump '/dev/full': No space left on device"},
      {"--seed 1 --ticks 300 --screenshot /dev/full",
       "quorblet-batch: cannot write the screenshot '/dev/full': No space left on device"},
      {"--seeds 1-3 --ticks 300 >/dev/full", "quorblet-batch: cannot write standard output: No space left on device"},
  };
  for (const auto& c : cases) {
    // In a subshell, so that the case's own redirection wins.
    const auto r = testing::RunShell("(" + testing::Command("quorblet-batch") + " " + c.args + ")");
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_EQ(r.err, std::string(c.line) + "\n") << c.args;
  }
  if (testing::ProgramBuilt("quorblet-gallery")) {
    const auto g = RunApp("quorblet-gallery", "--screenshot /dev/full");
    EXPECT_EQ(g.status, 1);
    EXPECT_EQ(g.err, "quorblet-gallery: cannot write the screenshot '/dev/full': No space left on device\n");
  }
}

// Two outputs that are one file would tear each other (or the rows on
// standard output): refused before anything is written.
TEST(Outputs, OutputsThatAreTheSameFileAreRefused) {
  const std::string dir = Folder();
  { std::ofstream(dir + "/old.csv") << "old\n"; }
  fs::create_hard_link(dir + "/old.csv", dir + "/other-name.csv");
  fs::create_symlink(dir + "/old.csv", dir + "/link.csv");
  const struct {
    std::string args;
    std::string line;
  } cases[] = {
      {"--screenshot -", "--screenshot '-' is standard output, where the rows go"},
      {"--dump /dev/stdout", "--dump '/dev/stdout' is standard output, where the rows go"},
      {"--record /proc/self/fd/1", "--record '/proc/self/fd/1' is standard output, where the rows go"},
      {"--dump " + dir + "/d.csv --screenshot " + dir + "/../" + fs::path(dir).filename().string() + "/d.csv",
       "--dump '" + dir + "/d.csv' and --screenshot '" + dir + "/../" + fs::path(dir).filename().string() +
           "/d.csv' are the same file"},
      {"--dump " + dir + "/old.csv --record " + dir + "/other-name.csv",
       "--dump '" + dir + "/old.csv' and --record '" + dir + "/other-name.csv' are the same file"},
      {"--dump " + dir + "/link.csv --screenshot " + dir + "/old.csv",
       "--dump '" + dir + "/link.csv' and --screenshot '" + dir + "/old.csv' are the same file"},
  };
  for (const auto& c : cases) {
    const auto r = RunApp("quorblet-batch", "--seed 1 --ticks 75 " + c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_EQ(r.err, "quorblet-batch: " + c.line + ": give each output a file of its own\n") << c.args;
  }
  EXPECT_EQ(ReadFile(dir + "/old.csv"), "old\n");
  EXPECT_EQ(Entries(dir), 3) << "nothing written";
  // /dev/null takes any number of outputs.
  const auto r = RunApp("quorblet-batch", "--seed 1 --ticks 75 --dump /dev/null --screenshot /dev/null");
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST(Outputs, ABadPlaceFailsBeforeTheRunAndWritesNothing) {
  const std::string dir = Folder();
  const auto r = RunApp("quorblet-batch", "--seed 1 --dump " + dir + "/d.csv --screenshot " + dir + "/no/s.png");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "quorblet-batch: cannot write the screenshot '" + dir + "/no/s.png': No such file or directory\n");
  EXPECT_EQ(Entries(dir), 0) << "not even the dump that could have been written";
}

// A single run stopped by a signal ends at the end of a tick N: its rows are
// those of the run to N ticks, its dump is that run's, and it says so.
TEST(Outputs, ASignalledRunKeepsWhatItDid) {
  for (const int sig : {SIGINT, SIGTERM}) {
    const std::string dir = Folder();
    ChildProcess run("quorblet-batch", {"--seed", kLongSeed, "--ticks", kManyTicks, "--dump", dir + "/d.csv"});
    ASSERT_TRUE(run.WaitForLines(40));
    run.Signal(sig);
    EXPECT_EQ(run.Wait(), 128 + sig);
    std::smatch m;
    const std::string end = LastLine(run.Err());
    ASSERT_TRUE(std::regex_match(end, m, std::regex("ended: interrupted ([0-9]+)"))) << run.Err();
    const std::string n = m[1];

    const auto whole = RunApp("quorblet-batch", std::string("--seed ") + kLongSeed + " --ticks " + n +
                                                    " --dump " + dir + "/whole.csv");
    EXPECT_EQ(run.Out(), whole.out) << "every complete row, and only those";
    EXPECT_EQ(ReadFile(dir + "/d.csv"), ReadFile(dir + "/whole.csv"));
    EXPECT_EQ(Entries(dir), 2) << "no temporary left";
  }
}

TEST(Outputs, AKilledRunLeavesNoFileUnderTheAskedName) {
  const std::string dir = Folder();
  ChildProcess run("quorblet-batch", {"--seed", kLongSeed, "--ticks", kManyTicks, "--dump", dir + "/d.csv"});
  ASSERT_TRUE(run.WaitForLines(2));
  run.Signal(SIGKILL);
  EXPECT_EQ(run.Wait(), 128 + SIGKILL);
  EXPECT_FALSE(fs::exists(dir + "/d.csv"));
  // Written unnamed until complete (as this folder's file system allows):
  // not even a temporary is left.
  EXPECT_EQ(Entries(dir), 0);
}

// Ended at once (here by a reader that has gone), a run removes its
// temporaries: nothing is left in the folder.
TEST(Outputs, ARunEndedAtOnceRemovesItsTemporaries) {
  const std::string dir = Folder();
  const auto r = testing::RunShell("(" + testing::Command("quorblet-batch") + " --seed " + kLongSeed + " --ticks " +
                                   kManyTicks + " --dump " + dir + "/d.csv | head -2)");
  EXPECT_EQ(Lines(r.out).size(), 2u);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Entries(dir), 0);
}

// The first signal lets the runs in progress finish; a second one does not
// wait for them.
TEST(Outputs, ASecondSignalEndsASweepAtOnce) {
  // Drawn, on one thread: the run in progress lasts far longer than the
  // moment between the two signals.
  ChildProcess sweep("quorblet-batch", {"--seeds", "1-100", "--jobs", "1"});
  ASSERT_TRUE(sweep.WaitForLines(1));
  sweep.SignalAndWaitTaken(SIGINT);
  sweep.Signal(SIGINT);
  EXPECT_EQ(sweep.Wait(), 130);
  EXPECT_EQ(sweep.EndingSignal(), SIGINT) << "ended by the signal itself, as a parent can tell";
  EXPECT_EQ(sweep.Err().find("summary"), std::string::npos) << sweep.Err();
}

// A sweep stopped by a signal hands out no more seeds, lets the runs in
// progress finish and prints every row up to the last one done.
TEST(Outputs, ASignalledSweepPrintsEveryRowDoneWithNoGap) {
  ChildProcess sweep("quorblet-batch", {"--seeds", "all", "--no-draw", "--jobs", "4"});
  ASSERT_TRUE(sweep.WaitForLines(13)) << "rows stream out while the sweep runs";
  sweep.Signal(SIGTERM);
  EXPECT_EQ(sweep.Wait(), 143);
  const auto rows = Lines(sweep.Out());
  const int done = static_cast<int>(rows.size()) - 1;
  ASSERT_GE(done, 12);
  ASSERT_LT(done, 65536);
  const auto again = RunApp("quorblet-batch", "--no-draw --seeds 0-" + std::to_string(done - 1));
  EXPECT_EQ(sweep.Out(), again.out);
  EXPECT_EQ(LastLine(sweep.Err()).rfind("summary: " + std::to_string(done) + " of 65536 runs done: ", 0), 0u)
      << sweep.Err();
}

TEST(Outputs, AReaderThatHasGoneEndsASweepQuietly) {
  const auto r = testing::RunShell("(" + testing::Command("quorblet-batch") + " --seeds all --no-draw | head -3)");
  EXPECT_EQ(Lines(r.out).size(), 3u);
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace quorblet
