// --pace as the windowed program reads it.
#include "cli/pace_option.h"

#include <gtest/gtest.h>

#include "cli/cli.h"

namespace quorblet::cli {
namespace {

TEST(PaceOption, PausedMaxOrTicksASecond) {
  EXPECT_EQ(ParsePace("paused", kMostTicksPerSecond), Pace::Paused());
  EXPECT_EQ(ParsePace("max", kMostTicksPerSecond), Pace::FlatOut());
  EXPECT_EQ(ParsePace("1", kMostTicksPerSecond), Pace::PerSecond(1));
  EXPECT_EQ(ParsePace("7", kMostTicksPerSecond), Pace::PerSecond(7));
  EXPECT_EQ(ParsePace("1000000", kMostTicksPerSecond), Pace::PerSecond(1000000));
  // Refused for being outside 1 to 1000000, for not being a whole number in plain digits, or for
  // not matching a word exactly: case and leading spaces count, and flat out is not a name for
  // FlatOut, which is written max.
  for (const char* text : {"", "0", "-5", "1000001", "7.5", "fast", "MAX", "Paused", " 7", "1e3", "flat out"}) {
    EXPECT_FALSE(ParsePace(text, kMostTicksPerSecond)) << "'" << text << "'";
  }
}

TEST(PaceOption, ABadPaceIsOneLineAndStatusTwo) {
  auto app = MakeApp("quorblet", "test");
  std::optional<Pace> pace;
  AddPace(*app, pace);
  const char* good[] = {"quorblet", "--pace", "max"};
  EXPECT_TRUE(Parse(*app, 3, good));
  EXPECT_EQ(pace, Pace::FlatOut());

  // A second app with its own optional, so the max read above can't stand in for a value here.
  auto bad_app = MakeApp("quorblet", "test");
  std::optional<Pace> unset;
  AddPace(*bad_app, unset);
  const char* bad[] = {"quorblet", "--pace", "quick"};
  const Result<> parsed = Parse(*bad_app, 3, bad);
  ASSERT_FALSE(parsed);
  ::testing::internal::CaptureStderr();
  // Say prints the line and returns the exit status, so it runs while standard error is captured.
  EXPECT_EQ(Say(*bad_app, parsed.failure()), 2);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "quorblet: --pace must be paused, max, or a whole number of ticks a second from 1 to 1000000, "
            "not 'quick'\n");
  EXPECT_FALSE(unset);
}

}  // namespace
}  // namespace quorblet::cli
