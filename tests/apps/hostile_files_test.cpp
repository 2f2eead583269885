// Files that are not what they seem, given to the batch runner: a record,
// a file resumed or a part that is a link to /dev/zero, a FIFO, a folder,
// a binary, cut short; an output that is an input, a record or standard
// error. Each is refused in one line with status 2 (or ended by the first
// signal, for a wait no file can shorten), and nothing is written over.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "child_process.h"
#include "run_program.h"

namespace quorblet {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::RunShell;

struct Folder {
  const std::string path = testing::FreshFolder("hostile") + "/";
  ~Folder() { fs::remove_all(path); }
};

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A command line of the shell's in dir (its own redirections kept).
testing::ProgramRun InFolder(const std::string& dir, const std::string& command) {
  return RunShell("{ cd " + dir + " && " + command + "; }");
}

// The batch runner in dir, ended by the shell's timeout should it hang (a
// program that waits on a FIFO forever fails here, not the whole suite).
// bounded: held to 4 GB of address space where no sanitizer or emulator
// needs more, so that one reading /dev/zero without a bound fails here, not
// the machine (the runs take --jobs 1 then, for few threads' memory).
testing::ProgramRun Batch(const std::string& dir, const std::string& args, bool bounded = false) {
  std::string limit = bounded ? "ulimit -v 4000000 && " : "";
#if defined(__SANITIZE_ADDRESS__)
  limit.clear();
#endif
  if (!testing::Emulator().empty()) limit.clear();
  return InFolder(dir, limit + "timeout -s KILL 120 " + testing::Command("quorblet-batch") + " " + args);
}

// Every regular file under dir and its bytes.
std::map<std::string, std::string> Files(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_regular_file() && !e.is_symlink()) files[e.path().string()] = ReadFile(e.path().string());
  }
  return files;
}

constexpr const char* kSweep = "--seeds 1-3 --ticks 150";

// Puts what stands in for name: a link to /dev/zero, a FIFO, a folder, or bytes.
using Damage = std::function<void(const std::string& name)>;
const Damage kZero = [](const std::string& n) { fs::remove(n), fs::create_symlink("/dev/zero", n); };
const Damage kFifo = [](const std::string& n) { fs::remove(n), mkfifo(n.c_str(), 0600); };
const Damage kFolder = [](const std::string& n) { fs::remove(n), fs::create_directory(n); };
Damage Bytes(std::function<std::string(const std::string&)> of) {
  return [of](const std::string& n) {
    const std::string bytes = of(ReadFile(n));
    fs::remove(n);
    Write(n, bytes);
  };
}
// A regular file with no line end in its first gigabyte (no byte of it on disk).
const Damage kEndless = [](const std::string& n) {
  fs::remove(n);
  Write(n, "");
  fs::resize_file(n, 1ll << 30);
};

// Resumed, a record that is not one says what is wrong with it; a file
// resumed that is not a regular one, or has no line end, is refused in
// little memory.
TEST(HostileFiles, ResumedFilesAndRecordsThatAreNotWhatTheySeemAreRefused) {
  const std::string record = "its record 'r.csv.experiment.toml' ";
  const struct {
    std::string file;
    Damage damage;
    std::string line;
  } cases[] = {
      {"r.csv.experiment.toml", kZero, record + "cannot be read: it is a device, not a regular file"},
      {"r.csv.experiment.toml", kFifo, record + "cannot be read: it is a FIFO or pipe, not a regular file"},
      {"r.csv.experiment.toml", kFolder, record + "cannot be read: Is a directory"},
      {"r.csv.experiment.toml", Bytes([](const std::string& t) { return "\xEF\xBB\xBF" + t; }),
       record + "is damaged: it starts with a byte-order mark (an editor's), which no record has"},
      {"r.csv.experiment.toml", Bytes([](const std::string& t) { return t.substr(0, 5) + '\0' + t.substr(5); }),
       record + "is damaged: line 1 holds a byte of no text (\\x00): it is not a record"},
      {"r.csv.experiment.toml", Bytes([](const std::string& t) { return t.substr(0, t.find("seeds = ") + 8); }),
       record + "is damaged: it is cut short: its last line 'seeds = ' has no end"},
      {"r.csv.experiment.toml", Bytes([](const std::string&) { return ""; }), record + "is damaged: it is empty"},
      {"r.csv", kZero, "it is a device, not a regular file"},
      {"r.csv", kFifo, "it is a FIFO or pipe, not a regular file"},
      {"r.csv", kEndless, "line 1 runs on past 1 MB, longer than any line an experiment writes"},
      {"s.csv", kEndless, "line 1 runs on past 1 MB, longer than any line an experiment writes"},
  };
  for (const auto& c : cases) {
    const Folder folder;
    const std::string& dir = folder.path;
    ASSERT_EQ(Batch(dir, std::string(kSweep) + " --samples s.csv > r.csv").status, 0);
    c.damage(dir + c.file);
    const auto r = Batch(dir, std::string(kSweep) + " --jobs 1 --resume r.csv --samples s.csv", true);
    EXPECT_EQ(r.status, 2) << c.file << ": " << c.line;
    const std::string what = c.file == "s.csv" ? "the samples 's.csv'" : "the rows 'r.csv'";
    const std::string why = c.file == "r.csv.experiment.toml" ? "nothing shows which experiment made it: " : "";
    EXPECT_EQ(r.err, "quorblet-batch: cannot resume " + what + ": " + why + c.line + "\n") << c.file;
  }
}

// A part to merge that is a link to /dev/zero, a FIFO or has no line end is
// refused at once.
TEST(HostileFiles, PartsThatAreNotRegularFilesAreRefused) {
  const struct {
    std::string file;
    Damage damage;
    std::string line;
  } cases[] = {
      {"part-2-of-2.csv", kZero, "cannot read 'parts/part-2-of-2.csv': it is a device, not a regular file"},
      {"part-2-of-2.csv", kFifo, "cannot read 'parts/part-2-of-2.csv': it is a FIFO or pipe, not a regular file"},
      {"part-1-of-2.samples.csv", kFifo,
       "cannot read 'parts/part-1-of-2.samples.csv': it is a FIFO or pipe, not a regular file"},
      {"part-1-of-2.csv", Bytes([](const std::string& t) {
         return t.substr(0, t.find('\n', t.find('\n') + 1) + 1) + std::string(3 << 20, 'x');
       }),
       "'parts/part-1-of-2.csv' is torn: line 2 runs on past 1 MB, longer than any line an experiment writes"},
  };
  for (const auto& c : cases) {
    const Folder folder;
    const std::string& dir = folder.path;
    for (const char* k : {"1/2", "2/2"})
      ASSERT_EQ(Batch(dir, std::string(kSweep) + " --shard " + k + " --out parts --samples /dev/null").status, 0);
    c.damage(dir + "parts/" + c.file);
    const auto r = Batch(dir, std::string(kSweep) + " --merge parts --samples s.csv");
    EXPECT_EQ(r.status, 1) << c.file;  // as for any part a shard run again mends
    EXPECT_EQ(r.err, "quorblet-batch: " + c.line + "\n") << c.file;
    EXPECT_EQ(r.out, "") << c.file;
  }
}

// The records written beside the outputs are outputs too, and the records
// read when resuming are inputs: none may be another's file, nor standard
// output one of the inputs; a record is never written through a link, nor
// an output into standard error's file.
TEST(HostileFiles, RecordsAndStandardStreamsAreCheckedAgainstTheFilesRead) {
  const struct {
    std::string setup, command, line;
  } cases[] = {
      {"printf 'seeds = \"1-2\"\\nticks = 75\\n' > r.csv.experiment.toml", "--experiment r.csv.experiment.toml > r.csv",
       "the record '@/r.csv.experiment.toml' would overwrite --experiment 'r.csv.experiment.toml'"},
      {"B --print-world > s.csv.experiment.toml",
       "--world s.csv.experiment.toml --seeds 1-2 --ticks 75 --samples s.csv",
       "the record 's.csv.experiment.toml' would overwrite --world 's.csv.experiment.toml'"},
      {"", "--seeds 1-2 --ticks 75 --samples s.csv --summary s.csv.experiment.toml",
       "--summary 's.csv.experiment.toml' and the record 's.csv.experiment.toml' are the same file"},
      {"B --seeds 1-2 --ticks 75 --samples s.csv > r.csv",
       "--seeds 1-2 --ticks 75 --resume r.csv --samples s.csv --summary r.csv.experiment.toml",
       "--summary 'r.csv.experiment.toml' would overwrite the record 'r.csv.experiment.toml'"},
      {"B --print-world > w.toml", "--world w.toml --seed 1 --ticks 75 --no-draw >> w.toml",
       "standard output, where the rows go, is --world 'w.toml', which it would overwrite"},
      {"B --print-world > w.toml", "--world w.toml --seed 1 --ticks 75 --no-draw > w.toml",
       "standard output, where the rows go, is --world 'w.toml', which the shell emptied for it before the "
       "program began"},
      {"B --print-world > w.toml", "--world w.toml --set velocity=2 --print-world > w.toml",
       "standard output, where the lines of the world go, is --world 'w.toml', which the shell emptied for it "
       "before the program began"},
      {"printf 'seeds = \"1-2\"\\nticks = 75\\n' > e.toml", "--experiment e.toml > e.toml",
       "standard output, where the rows go, is --experiment 'e.toml', which the shell emptied for it before the "
       "program began"},
      {"", "--seeds 1-2 --ticks 75 --summary /dev/stderr 2> err.txt",
       "--summary '/dev/stderr' is the file of standard error, where the messages go"},
  };
  for (const auto& c : cases) {
    const Folder folder;
    const std::string& dir = folder.path;
    std::string setup = c.setup;
    if (setup.rfind("B ", 0) == 0) setup = testing::Command("quorblet-batch") + setup.substr(1);
    if (!setup.empty()) {
      ASSERT_EQ(InFolder(dir, setup).status, 0) << setup;
    }
    const auto before = Files(dir);
    // Standard error redirected by the case itself is read from its file.
    const bool own_err = c.command.find("2> err.txt") != std::string::npos;
    const auto r = Batch(dir, c.command);
    const std::string err = own_err ? ReadFile(dir + "err.txt") : r.err;
    std::string line = c.line;
    if (const auto at = line.find('@'); at != std::string::npos) line.replace(at, 1, fs::canonical(dir).string());
    EXPECT_EQ(r.status, 2) << c.command;
    EXPECT_EQ(err, "quorblet-batch: " + line + ": give each output a file of its own\n") << c.command;
    auto after = Files(dir);
    if (own_err) after.erase(dir + "err.txt");
    for (const auto& [path, bytes] : before) {
      // A file the shell emptied for standard output stays as the shell left it.
      if (c.command.find(" > " + fs::path(path).filename().string()) != std::string::npos) continue;
      EXPECT_EQ(after[path], bytes) << c.command << ": " << path;
    }
  }
}

// A record is written only as a regular file of its own: one in its place
// that is a link, a FIFO or a folder is refused before anything is
// written; an output in /dev (a descriptor the shell opened) gets none.
TEST(HostileFiles, ARecordIsWrittenOnlyAsARegularFileOfItsOwn) {
  const struct {
    Damage damage;
    std::string kind;
  } cases[] = {
      {[](const std::string& n) { fs::create_symlink("other.txt", n); }, "a symbolic link"},
      {kFifo, "a FIFO"},
      {kFolder, "a folder"},
  };
  for (const auto& c : cases) {
    const Folder folder;
    const std::string& dir = folder.path;
    Write(dir + "other.txt", "someone else's\n");
    c.damage(dir + "s.csv.experiment.toml");
    const auto r = Batch(dir, "--seeds 1-2 --ticks 75 --samples s.csv > r.csv");
    EXPECT_EQ(r.status, 2) << c.kind;
    EXPECT_EQ(r.err, "quorblet-batch: the record 's.csv.experiment.toml': it is " + c.kind +
                         ", and a record is written only as a regular file of its own: remove it\n");
    EXPECT_EQ(ReadFile(dir + "other.txt"), "someone else's\n");
    EXPECT_FALSE(fs::exists(dir + "s.csv"));
  }
  const Folder folder;
  const auto r = Batch(folder.path, "--seeds 1-2 --ticks 75 --samples /dev/fd/7 7> s.csv > r.csv");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadFile(folder.path + "s.csv").rfind("seed,tick,population,mean_strength\n", 0), 0u);
  EXPECT_TRUE(fs::exists(folder.path + "r.csv.experiment.toml"));
  EXPECT_FALSE(fs::exists(folder.path + "s.csv.experiment.toml"));
}

// A wait on a FIFO no one has opened from the other end holds no result:
// the first signal ends it, for a world file read and a samples file
// written alike.
TEST(HostileFiles, TheFirstSignalEndsAWaitOnAFifo) {
  const struct {
    std::vector<std::string> args;
  } cases[] = {
      {{"--world", "FIFO", "--seed", "1", "--ticks", "75", "--no-draw"}},
      {{"--experiment", "FIFO"}},
      {{"--seeds", "1-2", "--ticks", "75", "--samples", "FIFO"}},
  };
  for (const auto& c : cases) {
    const Folder folder;
    const std::string fifo = folder.path + "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> args = c.args;
    for (std::string& a : args) {
      if (a == "FIFO") a = fifo;
    }
    testing::ChildProcess run("quorblet-batch", args);
    ASSERT_TRUE(run.WaitForHandler(SIGINT)) << run.Err();
    run.Signal(SIGINT);
    const bool ended = run.EndsWithin(60);
    EXPECT_TRUE(ended) << args[1] << ": still waiting after one SIGINT";
    if (ended) {
      EXPECT_EQ(run.Wait(), 130) << args[1];
    }
    EXPECT_EQ(run.Out(), "") << args[1];
  }
}

// The record of a world of many changes is one that --experiment takes
// back: the command in its comments is left out past what a shell takes.
TEST(HostileFiles, TheRecordOfAWorldOfManyChangesIsReadBack) {
  const Folder folder;
  const std::string& dir = folder.path;
  std::string world;
  for (int k = 0; k < 330000; ++k)
    world += "[[change]]\ntick=" + std::to_string(k + 2) + "\nvelocity=" + std::to_string(1 + k % 3) + "\n";
  Write(dir + "w.toml", world);
  ASSERT_GT(world.size(), 11000000u);
  const auto first = Batch(dir, "--seeds 1 --ticks 5 --world w.toml > r.csv");
  ASSERT_EQ(first.status, 0) << first.err;
  const auto again = Batch(dir, "--experiment r.csv.experiment.toml > again.csv");
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(ReadFile(dir + "again.csv"), ReadFile(dir + "r.csv"));
  const auto resumed = Batch(dir, "--seeds 1 --ticks 5 --world w.toml --resume r.csv");
  EXPECT_EQ(resumed.status, 0) << resumed.err;
}

// A value or an argument of any length is cut in its message.
TEST(HostileFiles, LongValuesAreCutInTheirMessages) {
  const std::string huge(100000, 'x');
  const struct {
    std::string args, line;
  } cases[] = {
      {"--seeds 1 --report r.png --band " + huge,
       "--band takes ci or percentiles, not '" + huge.substr(0, 200) + "...(100000 bytes)'"},
      {"--seeds 1 " + huge, "unknown argument: " + huge.substr(0, 200) + "...(100000 bytes) (see --help)"},
  };
  for (const auto& c : cases) {
    const Folder folder;
    const auto r = Batch(folder.path, c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "quorblet-batch: " + c.line + "\n");
  }
}

}  // namespace
}  // namespace quorblet
