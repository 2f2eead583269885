// A file with no end (a link to /dev/zero) handed to any reader of the
// batch runner: each refuses it in one line, with a status, after reading a
// bounded part of it, instead of reading on until memory runs out.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "run_program.h"

namespace quorblet {
namespace {

namespace fs = std::filesystem;

// The most memory any program this test started has held, in KB.
long MostChildKb() {
  rusage u{};
  getrusage(RUSAGE_CHILDREN, &u);
  return u.ru_maxrss;
}

TEST(EndlessFile, EveryReaderRefusesItInOneLine) {
  const std::string dir = testing::FreshFolder("endless");
  const std::string experiment = "--seeds 1-2 --ticks 100 --no-draw";
  // A rows file and its record, a merge's part and its record, each really
  // written, then one of them swapped for the endless file.
  ASSERT_EQ(testing::RunShell("cd " + dir + " && " + testing::Command("quorblet-batch") + " " + experiment +
                              " > rows.csv && " + testing::Command("quorblet-batch") + " " + experiment +
                              " --shard 1/1 --out parts")
                .status,
            0);
  const auto endless = [&](const std::string& name) {
    fs::remove(dir + "/" + name);
    fs::create_symlink("/dev/zero", dir + "/" + name);
  };
  const struct {
    std::string file, args;
  } cases[] = {
      {"w.toml", "--world w.toml --seed 1 --ticks 10"},
      {"e.toml", "--experiment e.toml --no-draw"},
      {"parts/part-1-of-1.csv", experiment + " --merge parts"},
      {"rows.csv", experiment + " --resume rows.csv"},
      {"rows.csv.experiment.toml", experiment + " --resume rows.csv"},
  };
  for (const auto& c : cases) {
    endless(c.file);
    // A reader that read on would stop at 2 to 4 GB rather than take the
    // machine's memory (the address sanitizer, which needs more address
    // space than any limit, ends the program itself).
#if defined(__SANITIZE_ADDRESS__)
    const std::string limit = "ASAN_OPTIONS=\"$ASAN_OPTIONS:hard_rss_limit_mb=2048\" ";
#else
    const std::string limit = testing::Emulator().empty() ? "ulimit -v 4000000 && " : "";
#endif
    const auto r = testing::RunShell("cd " + dir + " && " + limit + testing::Command("quorblet-batch") + " " + c.args);
    EXPECT_TRUE(r.status == 1 || r.status == 2) << c.file << ": status " << r.status << ": " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.file << ": " << r.err;
    EXPECT_EQ(r.err.rfind("quorblet-batch: ", 0), 0u) << c.file << ": " << r.err;
    EXPECT_LT(r.err.size(), 1000u) << c.file;
    // Refused after a bounded read (a world file's 16 MB at most), not for memory run out.
    EXPECT_LT(MostChildKb(), 500 << 10) << c.file << ": " << r.err;
    fs::remove(dir + "/" + c.file);
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace quorblet
