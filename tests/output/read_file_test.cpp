// Files read whole within a bound: what each kind of file gives, a regular
// file only or any, and that nothing waits on a FIFO where a regular file
// is needed.
#include "output/read_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace quorblet {
namespace {

namespace fs = std::filesystem;

TEST(ReadFile, EachKindOfFileIsReadOrRefusedInOneLine) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("read" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string file = (dir / "f.txt").string(), fifo = (dir / "fifo").string(), zero = (dir / "zero").string();
  std::ofstream(file) << "0123456789";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", zero);
  const struct {
    std::string path;
    Source source;
    std::int64_t most;
    bool read;
    std::string said;  // the text read, or why not
  } cases[] = {
      {file, Source::regular, 10, true, "0123456789"},
      {file, Source::regular, 9, false, "over nine bytes"},
      {file, Source::any, 10, true, "0123456789"},
      {(dir / "none").string(), Source::any, 10, false, "No such file or directory"},
      {dir.string(), Source::any, 10, false, "Is a directory"},
      {dir.string(), Source::regular, 10, false, "Is a directory"},
      {fifo, Source::regular, 10, false, "it is a FIFO or pipe, not a regular file"},
      {zero, Source::regular, 10, false, "it is a device, not a regular file"},
      {zero, Source::any, 1 << 20, false, "over nine bytes"},
  };
  for (const auto& c : cases) {
    const Result<std::string> read = ReadWholeFile(c.path, c.most, "nine bytes", c.source);
    EXPECT_EQ(read.ok(), c.read) << c.path;
    EXPECT_EQ(read ? *read : read.failure().line, c.said) << c.path;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace quorblet
