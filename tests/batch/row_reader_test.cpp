// Reading back an experiment's rows: a line that is not the run's is named
// with its text quoted as every message quotes a user's text.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "batch/row_reader.h"

namespace quorblet {
namespace {

// The error for the first row of a sweep of seed 7 whose file holds line.
std::string FirstRowError(const std::string& line) {
  ExperimentPlan plan;
  plan.seeds = {7};
  std::FILE* f = std::tmpfile();
  EXPECT_NE(f, nullptr);
  std::fputs(("seed,end,end_tick,population,mean_strength\n" + line).c_str(), f);
  std::rewind(f);
  std::string error;
  {
    RowReader rows(f, plan);
    EXPECT_EQ(rows.Header(&error), Read::Line) << error;
    SweepRow row;
    std::string text;
    EXPECT_EQ(rows.Next(0, &row, &text, &error), Read::Bad);
  }
  std::fclose(f);
  return error;
}

TEST(RowReader, ABadLineIsQuotedEscapedAndCutWithItsLength) {
  EXPECT_EQ(FirstRowError("7,full,12,3,x\x01\n"), "line 2 '7,full,12,3,x\\x01' is not run 1 (seed 7)");
  const std::string digits(300, '1');
  EXPECT_EQ(FirstRowError("7,full,12,3," + digits + "\n"),
            "line 2 '7,full,12,3," + digits.substr(0, 200 - 12) + "...(312 bytes)' is not run 1 (seed 7)");
}

}  // namespace
}  // namespace quorblet
