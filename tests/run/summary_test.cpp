// The sweep's summary line: counts, the share that died out, and the end
// tick's median, 10th and 90th percentile by nearest rank.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "run/sweep.h"
#include "run/tally.h"

namespace quorblet {
namespace {

SweepRow Row(End end, std::int32_t tick, std::int32_t population) {
  SweepRow r;
  r.result.outcome.end = end;
  r.result.end_tick = tick;
  r.result.population = population;
  return r;
}

std::string Summary(const std::vector<SweepRow>& rows, std::size_t planned) {
  std::FILE* f = std::tmpfile();
  WriteSweepSummary(rows, planned, f);
  std::rewind(f);
  char line[512] = {};
  std::fgets(line, sizeof line, f);
  std::fclose(f);
  return line;
}

TEST(Summary, AddsTheShareThatDiedOutAndTheSpreadOfEndTicks) {
  // Ten runs: end ticks 1000 ... 9000 of runs that filled their tables, and
  // one that died out and ran on to its limit of 20000.
  std::vector<SweepRow> rows;
  for (int k = 1; k <= 9; ++k) rows.push_back(Row(End::Full, 1000 * k, 700));
  rows.push_back(Row(End::None, 20000, 0));
  EXPECT_EQ(Summary(rows, 10),
            "summary: 10 runs: 9 filled the table, 1 died out (10.0%), 0 ran all ticks, 0 out of memory; "
            "median end tick 5000, 10th percentile 1000, 90th percentile 9000\n");
  rows.push_back(Row(End::None, 20000, 35));
  rows.push_back(Row(End::OutOfMemory, 500, 400));
  EXPECT_EQ(Summary(rows, 40),
            "summary: 12 of 40 runs done: 9 filled the table, 1 died out (8.3%), 1 ran all ticks, "
            "1 out of memory; median end tick 5000, 10th percentile 1000, 90th percentile 20000\n");
  EXPECT_EQ(Summary({}, 0),
            "summary: 0 runs: 0 filled the table, 0 died out (0.0%), 0 ran all ticks, 0 out of memory; "
            "median end tick 0, 10th percentile 0, 90th percentile 0\n");
}

TEST(Summary, TheStreamedLineIsTheSweepsLine) {
  std::vector<SweepRow> rows;
  Tally tally;
  const auto add = [&](End end, std::int32_t tick, std::int32_t population) {
    rows.push_back(Row(end, tick, population));
    tally.Add(rows.back().result);
  };
  EXPECT_EQ(tally.Line(0), Summary(rows, 0));
  for (int k = 1; k <= 9; ++k) add(End::Full, 1000 * (10 - k), 700);
  add(End::None, 20000, 0);
  add(End::None, 20000, 0);
  add(End::OutOfMemory, 500, 3);
  add(End::None, 20000, 35);
  EXPECT_EQ(tally.Line(13), Summary(rows, 13));
  EXPECT_EQ(tally.Line(40), Summary(rows, 40));
  EXPECT_EQ(tally.Line(13, "mutation=0.1").rfind("summary mutation=0.1: 13 runs: ", 0), 0u);
}

}  // namespace
}  // namespace quorblet
