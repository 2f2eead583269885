// A Result carries its value or its failure, and a failure keeps its line
// and status as they were made.
#include "words/result.h"

#include <gtest/gtest.h>

#include <string>

namespace quorblet {
namespace {

Result<int> Half(int n) {
  if (n % 2 != 0) return Refused("n must be even, not " + std::to_string(n));
  return n / 2;
}

Result<> Written(bool full) {
  if (full) return Failed("cannot write 'x.csv': No space left on device");
  return {};
}

TEST(Result, HoldsItsValueOrItsFailure) {
  const Result<int> good = Half(8);
  ASSERT_TRUE(good.ok());
  EXPECT_EQ(*good, 4);

  const Result<int> bad = Half(3);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.failure().line, "n must be even, not 3");
  EXPECT_EQ(ExitCode(bad.failure().status), 2);
}

TEST(Result, AStepWithNoValueWorkedOrSaysWhyNot) {
  EXPECT_TRUE(Written(false).ok());
  const Result<> full = Written(true);
  ASSERT_FALSE(full);
  EXPECT_EQ(full.failure().line, "cannot write 'x.csv': No space left on device");
  EXPECT_EQ(ExitCode(full.failure().status), 1);
}

}  // namespace
}  // namespace quorblet
