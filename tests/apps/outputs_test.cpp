// What the programs' outputs are worth when something goes wrong: a full
// disk, a signal, a reader that has gone, a kill. Every failure says so in
// one line and a status; every interruption keeps what was done.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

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
      const auto help =
          testing::RunShell("env -u DISPLAY -u WAYLAND_DISPLAY " + testing::Command(program) + " " + flag);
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

// --help and --version are output like any other: lost, they are a failure.
TEST(Outputs, HelpAndVersionToAFullDiskAreAFailure) {
  for (const char* program : {"quorblet", "quorblet-batch", "quorblet-gallery", "quorblet-dialogs"}) {
    if (!testing::ProgramBuilt(program)) continue;
    for (const char* flag : {"--help", "--version"}) {
      const auto r = testing::RunShell("(env -u DISPLAY -u WAYLAND_DISPLAY " + testing::Command(program) + " " + flag +
                                       " >/dev/full)");
      EXPECT_EQ(r.status, 1) << program << flag;
      EXPECT_EQ(r.err, std::string(program) + ": cannot write standard output: No space left on device\n")
          << program << flag;
    }
  }
}

// On a terminal the progress line is shown only where it cannot mix with
// the rows: not when they go to the same terminal.
TEST(Outputs, TheProgressLineNeverMixesWithTheRows) {
  if (std::system("command -v script >/dev/null") != 0) GTEST_SKIP() << "no script(1) to give the program a terminal";
  const std::string dir = Folder();
  const std::string run = testing::Command("quorblet-batch") + " --seed 1 --ticks 600";
  const auto both = testing::RunShell("script -qec '" + run + "' /dev/null");
  EXPECT_EQ(both.status, 0);
  EXPECT_NE(both.out.find("\r\n525,"), std::string::npos) << both.out;
  EXPECT_EQ(both.out.find("tick 256"), std::string::npos) << "no progress among the rows: " << both.out;
  const auto apart = testing::RunShell("script -qec '" + run + " >" + dir + "/rows.csv' /dev/null");
  EXPECT_EQ(apart.status, 0);
  EXPECT_NE(apart.out.find("\rtick 256  population "), std::string::npos) << "shown while the rows go elsewhere";
  EXPECT_EQ(ReadFile(dir + "/rows.csv"), RunApp("quorblet-batch", "--seed 1 --ticks 600").out);
}

// Memory that runs out at start-up, or later for the recording (here under
// a small address-space limit), ends the run as the world's out-of-memory
// stop does: one end line, status 0, no abort and no temporary left. Limits too small for the program to be
// loaded at all are the loader's.
TEST(Outputs, MemoryRunningOutAtStartUpEndsAsAnOutOfMemoryStop) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer needs more address space than any limit here";
#else
  if (!testing::Emulator().empty()) GTEST_SKIP() << "the emulator needs the address space itself";
  const std::string dir = Folder();
  int stopped = 0;
  for (int kb = 5000; kb <= 16000; kb += 500) {
    const auto r = testing::RunShell("cd " + dir + " && ulimit -v " + std::to_string(kb) + " && " +
                                     testing::Command("quorblet-batch") + " --seed 1 --ticks 300 --record r.gif");
    if (r.status == 127) continue;  // the loader could not map the program
    SCOPED_TRACE(std::to_string(kb) + " KB: " + r.err);
    const std::string end = LastLine(r.err);
    const bool out = std::regex_match(end, std::regex("ended: out of memory (0 start-up|[0-9]+ run)"));
    // giflib says so itself when it cannot start the encoder: a recording
    // that cannot be written, before the run.
    const bool encoder = end ==
                         "quorblet-batch: cannot write the recording 'r.gif': GIF encoder (start): "
                         "Failed to allocate required memory";
    EXPECT_TRUE(out || encoder || end == "ended: ticks 300") << end;
    EXPECT_EQ(r.status, encoder ? 2 : 0);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "the end line alone";
    if (out || encoder) {
      EXPECT_EQ(Entries(dir), 0) << "no recording, no temporary";
    }
    stopped += out ? 1 : 0;
    fs::remove(dir + "/r.gif");
  }
  EXPECT_GT(stopped, 0) << "no limit ran out of memory after the program was loaded";
#endif
}

// A signal that comes once every run is done cuts nothing short: the sweep
// ends as a whole one. Here its samples wait on a reader that comes late.
TEST(Outputs, ASignalAfterTheLastRunLeavesAWholeSweep) {
  const std::string dir = Folder();
  const std::string fifo = dir + "/samples";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // Seed 726 dies out early: its samples run on to the tick limit, far more
  // than a pipe holds.
  ChildProcess sweep("quorblet-batch", {"--seeds", kLongSeed, "--no-draw", "--ticks", "10000000", "--samples", fifo});
  ASSERT_TRUE(sweep.WaitForLines(2)) << sweep.Err();  // the header and the one row
  sweep.SignalAndWaitTaken(SIGTERM);
  char buffer[65536];
  while (!sweep.Ended()) {
    if (read(reader, buffer, sizeof buffer) <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  close(reader);
  EXPECT_EQ(sweep.Wait(), 0) << sweep.Err();
  EXPECT_EQ(LastLine(sweep.Err()).rfind("summary: 1 runs: ", 0), 0u) << sweep.Err();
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
      {"--seeds 1-",
       "quorblet-batch: --seeds must be A-B, all, or a comma list of seeds and ranges from 0 to "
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
      {"--seed 1 --ticks 300 --dump /dev/full",
       "quorblet-batch: cannot write the dump '/dev/full': No space left on device"},
      {"--seed 1 --ticks 300 --screenshot /dev/full",
       "quorblet-batch: cannot write the screenshot '/dev/full': No space left on device"},
      {"--seeds 1-3 --ticks 300 >/dev/full", "quorblet-batch: cannot write standard output: No space left on device"},
      // The samples written after each row must not hide the rows' reason.
      {"--seeds 1-20 --no-draw --samples /dev/null >/dev/full",
       "quorblet-batch: cannot write standard output: No space left on device"},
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

// An output that is a file the program reads would destroy it: refused
// before anything is read further or written, whichever name leads to it.
TEST(Outputs, AnOutputThatIsAFileReadIsRefused) {
  const std::string dir = Folder();
  const std::string w = dir + "/w.toml", e = dir + "/e.toml", r = dir + "/r.csv", p = dir + "/parts";
  { std::ofstream(w) << "velocity = 2\n"; }
  { std::ofstream(e) << "seeds = \"1-3\"\nticks = 75\n"; }
  fs::create_symlink(w, dir + "/link.toml");
  const std::string sweep = "--seeds 1-3 --ticks 75 ";
  ASSERT_EQ(testing::RunShell(testing::Command("quorblet-batch") + " " + sweep + "> " + r).status, 0);
  for (const char* k : {"1", "2", "3"}) {
    ASSERT_EQ(
        RunApp("quorblet-batch", sweep + "--shard " + std::string(k) + "/3 --out " + p + " --samples /dev/null").status,
        0);
  }
  const struct {
    std::string program, args, line;
  } cases[] = {
      {"quorblet-batch", "--world " + w + " " + sweep + "--samples " + w,
       "--samples '" + w + "' would overwrite --world '" + w + "'"},
      {"quorblet-batch", "--world " + w + " --seed 1 --ticks 75 --dump " + dir + "/link.toml",
       "--dump '" + dir + "/link.toml' would overwrite --world '" + w + "'"},
      {"quorblet-batch", "--experiment " + e + " --report " + e,
       "--report '" + e + "' would overwrite --experiment '" + e + "'"},
      {"quorblet-batch", "--world " + w + " " + sweep + "--resume " + w,
       "--resume '" + w + "' would overwrite --world '" + w + "'"},
      {"quorblet-batch", sweep + "--resume " + r + " --samples " + r,
       "--resume '" + r + "' and --samples '" + r + "' are the same file"},
      {"quorblet-batch", sweep + "--merge " + p + " --samples " + p + "/part-1-of-3.samples.csv",
       "--samples '" + p + "/part-1-of-3.samples.csv' would overwrite the part '" + p + "/part-1-of-3.samples.csv'"},
      {"quorblet-batch", sweep + "--merge " + p + " --report " + p + "/part-2-of-3.csv",
       "--report '" + p + "/part-2-of-3.csv' would overwrite the part '" + p + "/part-2-of-3.csv'"},
      {"quorblet", "--world " + w + " --record " + w, "--record '" + w + "' would overwrite --world '" + w + "'"},
  };
  std::map<std::string, std::string> before;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) before[entry.path().string()] = ReadFile(entry.path().string());
  }
  for (const auto& c : cases) {
    if (!testing::ProgramBuilt(c.program)) continue;
    const auto run = RunApp(c.program, c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    EXPECT_EQ(run.out, "") << c.args;
    EXPECT_EQ(run.err, c.program + ": " + c.line + ": give each output a file of its own\n") << c.args;
  }
  for (const auto& [path, bytes] : before) EXPECT_EQ(ReadFile(path), bytes) << path;
  fs::remove_all(dir);
}

TEST(Outputs, ABadPlaceFailsBeforeTheRunAndWritesNothing) {
  const std::string dir = Folder();
  const auto r = RunApp("quorblet-batch", "--seed 1 --dump " + dir + "/d.csv --screenshot " + dir + "/no/s.png");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "quorblet-batch: cannot write the screenshot '" + dir + "/no/s.png': No such file or directory\n");
  EXPECT_EQ(Entries(dir), 0) << "not even the dump that could have been written";
}

// A name with control characters in it still makes one line of a message.
TEST(Outputs, ControlCharactersInANameAreEscaped) {
  const auto r = RunApp("quorblet-batch", "--seed 1 --dump '/nonexistent\nfolder/d\t.csv'");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "quorblet-batch: cannot write the dump '/nonexistent\\nfolder/d\\t.csv': No such file or directory\n");
  if (testing::ProgramBuilt("quorblet-gallery")) {
    const auto g = RunApp("quorblet-gallery", "--screenshot '/nonexistent\x01/s.png'");
    EXPECT_EQ(g.err,
              "quorblet-gallery: cannot write the screenshot '/nonexistent\\x01/s.png': No such file or directory\n");
  }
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

    const auto whole = RunApp("quorblet-batch",
                              std::string("--seed ") + kLongSeed + " --ticks " + n + " --dump " + dir + "/whole.csv");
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
  // Written unnamed until complete where the folder's file system allows
  // it (Linux's usual ones do): then not even a temporary is left.
  const int unnamed = open(dir.c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (unnamed >= 0) {
    close(unnamed);
    EXPECT_EQ(Entries(dir), 0);
  }
}

// Ended at once (here by a reader that has gone), a run removes its
// temporaries: nothing is left in the folder.
TEST(Outputs, ARunEndedAtOnceRemovesItsTemporaries) {
  const std::string dir = Folder();
  const auto r = testing::RunShell("(" + testing::Command("quorblet-batch") + " --seed " + kLongSeed + " --ticks " +
                                   kManyTicks + " --dump " + dir + "/d.csv | head -2)");
  EXPECT_EQ(Lines(r.out).size(), 2u);
  // Nothing but the news of the world, which may come before the reader is
  // found gone.
  EXPECT_TRUE(r.err.empty() || r.err == "died out at tick 12374\n") << r.err;
  EXPECT_EQ(Entries(dir), 0);
}

// The first signal lets the runs in progress finish; a second one abandons
// them, and what was finished before is still written whole: the rows, the
// samples and the report, with the summary.
TEST(Outputs, ASecondSignalAbandonsTheRunsInProgressAndKeepsTheRest) {
  const std::string dir = Folder();
  // Drawn, on one thread: the run in progress lasts far longer than the
  // moment between the two signals.
  ChildProcess sweep("quorblet-batch",
                     {"--seeds", "1-100", "--jobs", "1", "--samples", dir + "/s.csv", "--report", dir + "/r.png"});
  ASSERT_TRUE(sweep.WaitForLines(2)) << sweep.Err();  // the header and a row
  sweep.SignalAndWaitTaken(SIGINT);
  sweep.Signal(SIGINT);
  EXPECT_EQ(sweep.Wait(), 130) << sweep.Err();
  EXPECT_EQ(sweep.EndingSignal(), 0) << "exited, having written its files";
  const int done = static_cast<int>(Lines(sweep.Out()).size()) - 1;
  ASSERT_GE(done, 1);
  ASSERT_LT(done, 100);
  const std::string seeds = "1-" + std::to_string(done);
  const auto whole = RunApp("quorblet-batch", "--no-draw --seeds " + seeds + " --samples " + dir + "/whole.csv");
  EXPECT_EQ(sweep.Out(), whole.out);
  EXPECT_EQ(ReadFile(dir + "/s.csv"), ReadFile(dir + "/whole.csv"));
  EXPECT_EQ(ReadFile(dir + "/r.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(LastLine(sweep.Err()).rfind("summary: " + std::to_string(done) + " of 100 runs done: ", 0), 0u)
      << sweep.Err();
}

// A third signal ends a sweep at once, by that signal, its temporaries
// removed: here one held up by a samples reader that never reads.
TEST(Outputs, AThirdSignalEndsASweepAtOnce) {
  const std::string dir = Folder();
  const std::string fifo = dir + "/samples";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ChildProcess sweep("quorblet-batch", {"--seeds", kLongSeed, "--no-draw", "--ticks", "10000000", "--samples", fifo,
                                        "--report", dir + "/r.png"});
  ASSERT_TRUE(sweep.WaitForLines(2)) << sweep.Err();
  sweep.SignalAndWaitTaken(SIGINT);
  sweep.SignalAndWaitTaken(SIGINT);
  EXPECT_FALSE(sweep.Ended()) << "the samples still wait for their reader";
  sweep.Signal(SIGINT);
  EXPECT_EQ(sweep.Wait(), 130);
  close(reader);
  EXPECT_EQ(sweep.EndingSignal(), SIGINT) << "ended by the signal itself, as a parent can tell";
  EXPECT_EQ(sweep.Err().find("summary"), std::string::npos) << sweep.Err();
  EXPECT_EQ(Entries(dir), 1) << "the report's temporary removed";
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
