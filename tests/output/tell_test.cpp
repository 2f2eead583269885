// The one line a program ends with: its name, the failure's line made
// printable, and the failure's status as the exit status.
#include "output/report.h"

#include <gtest/gtest.h>

namespace quorblet {
namespace {

TEST(Tell, SaysTheLineOnceAndGivesItsStatus) {
  const struct {
    Failure failure;
    std::string said;
    int status;
  } cases[] = {
      {Refused("--seed must be 0 to 65535, not 'x'"), "prog: --seed must be 0 to 65535, not 'x'\n", 2},
      {Failed("cannot write standard output: No space left on device"),
       "prog: cannot write standard output: No space left on device\n", 1},
      {{"", Status::done}, "", 0},  // said already, as --help's usage
      {{"", Status::failed}, "", 1},
      {Refused("a\tb\nc"), "prog: a\\tb\\nc\n", 2},  // one line, whatever it holds
  };
  for (const auto& c : cases) {
    ::testing::internal::CaptureStderr();
    const int status = Tell("prog", c.failure);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said) << c.failure.line;
    EXPECT_EQ(status, c.status) << c.failure.line;
  }
}

TEST(Tell, ACannotWriteLineNamesTheOutputAndItsReason) {
  const Failure f = CannotWrite(Named("the dump", "x.csv"), "Permission denied");
  EXPECT_EQ(f.line, "cannot write the dump 'x.csv': Permission denied");
  EXPECT_EQ(f.status, Status::failed);
  EXPECT_EQ(CannotWrite("the rows", "another run is writing it", Status::refused).status, Status::refused);
}

}  // namespace
}  // namespace quorblet
