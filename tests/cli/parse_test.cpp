// The command line read into a Result: going on, a stop said already
// (--help, --version), or the refusal of a bad option, worded once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli.h"

namespace quorblet::cli {
namespace {

TEST(Parse, GoesOnStopsOrRefusesWithOneLine) {
  // A stop is also a failed Result: --help and --version carry an empty line and Status::done,
  // which sets them apart from refusals, while goes_on is true just where parsing succeeded.
  const struct {
    std::vector<const char*> args;
    bool goes_on;
    std::string line;
    Status status;
    bool prints;  // on standard output
  } cases[] = {
      {{"--ticks", "5"}, true, "", Status::done, false},
      {{}, true, "", Status::done, false},
      {{"--help"}, false, "", Status::done, true},
      {{"--version"}, false, "", Status::done, true},
      {{"--ticks", "x"}, false, "--ticks must be a whole number from 0 to 9, not 'x'", Status::refused, false},
      {{"--ticks"}, false, "--ticks needs a value (see --help)", Status::refused, false},
      {{"--ticks", "1", "--ticks", "2"}, false, "--ticks is given more than once", Status::refused, false},
      {{"--nosuch"}, false, "unknown argument: --nosuch (see --help)", Status::refused, false},
      {{"--out", ""}, false, "--out needs a file name", Status::refused, false},
  };
  for (const auto& c : cases) {
    // A new app and fresh targets per case keep one case's parse out of the next.
    auto app = MakeApp("prog", "test");
    std::int64_t ticks = 0;
    std::string out;
    // The bounds 0 and 9 come back in the refusal's wording, from 0 to 9.
    AddWhole(*app, "--ticks", ticks, 0, 9, "ticks");
    AddOutputFile(*app, "--out", out, "a file");
    std::vector<const char*> argv = {"prog"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const std::string shown = c.args.empty() ? "(none)" : c.args[0];
    ::testing::internal::CaptureStdout();
    const Result<> parsed = Parse(*app, static_cast<int>(argv.size()), argv.data());
    // The capture ends before the checks, because gtest reports its own failures on standard
    // output and they would be swallowed or counted as printed.
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(parsed.ok(), c.goes_on) << shown;
    EXPECT_EQ(!printed.empty(), c.prints) << shown;
    // A Result that goes on has no failure to compare.
    if (parsed) continue;
    EXPECT_EQ(parsed.failure().line, c.line) << shown;
    EXPECT_EQ(parsed.failure().status, c.status) << shown;
  }
}

}  // namespace
}  // namespace quorblet::cli
