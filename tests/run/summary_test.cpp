// The sweep's summary line: counts, the shares that filled and died out with
// their Wilson intervals, and each end's
// own ticks by nearest rank: when the tables filled, when the runs died out
// (when that is known), how many ran all their ticks.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "run/tally.h"

namespace quorblet {
namespace {

RunResult Ended(End end, std::int32_t tick, std::int32_t population) {
  RunResult r;
  r.outcome.end = end;
  r.end_tick = tick;
  r.population = population;
  return r;
}

TEST(Summary, GivesEachEndItsOwnTicks) {
  // Nine runs that filled their tables at ticks 1000 ... 9000, and three
  // that died out (at 300, 500 and 700 when known) and ran on empty to their
  // limit of 20000: their end ticks are not when they filled or died.
  const auto filled_and_died = [](bool known) {
    Tally t;
    for (int k = 9; k >= 1; --k) t.Add(Ended(End::Full, 1000 * k, 700));
    for (const int d : {700, 300, 500})
      t.Add(Ended(End::None, 20000, 0), known ? std::optional<std::int32_t>(d) : std::nullopt);
    return t;
  };
  Tally more = filled_and_died(true);
  more.Add(Ended(End::None, 20000, 35));
  more.Add(Ended(End::OutOfMemory, 500, 400));
  const struct {
    Tally tally;
    std::int64_t planned;
    std::string line;
  } cases[] = {
      {filled_and_died(true), 12,
       "summary: 12 runs: 9 filled the table (75.0%, 95% CI 46.8-91.1%; tick: median 5000, 10th percentile 1000, "
       "90th percentile 9000), 3 died out (25.0%, 95% CI 8.9-53.2%; tick: median 500, 10th percentile 300, 90th "
       "percentile 700), 0 ran all ticks, "
       "0 out of memory\n"},
      {filled_and_died(false), 12,
       "summary: 12 runs: 9 filled the table (75.0%, 95% CI 46.8-91.1%; tick: median 5000, 10th percentile 1000, "
       "90th percentile 9000), 3 died out (25.0%, 95% CI 8.9-53.2%; the died_out measure says when), 0 ran all ticks, "
       "0 out of memory\n"},
      {more, 40,
       "summary: 14 of 40 runs done: 9 filled the table (64.3%, 95% CI 38.8-83.7%; tick: median 5000, 10th "
       "percentile 1000, 90th percentile 9000), 3 died out (21.4%, 95% CI 7.6-47.6%; tick: median 500, 10th percentile "
       "300, 90th percentile 700), "
       "1 ran all ticks, 1 out of memory\n"},
      {Tally(), 0, "summary: 0 runs: 0 filled the table, 0 died out (0.0%), 0 ran all ticks, 0 out of memory\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.tally.Line(c.planned), c.line);
  // No run filled: the share's interval still has its width.
  Tally none;
  for (int k = 0; k < 5; ++k) none.Add(Ended(End::None, 20000, 35));
  EXPECT_EQ(none.Line(5),
            "summary: 5 runs: 0 filled the table (0.0%, 95% CI 0.0-43.4%), 0 died out (0.0%, 95% CI "
            "0.0-43.4%), 5 ran all ticks, 0 out of memory\n");
  EXPECT_EQ(more.EndTick(90), 20000);
  EXPECT_EQ(more.Line(14, "mutation=0.1").rfind("summary mutation=0.1: 14 runs: 9 filled", 0), 0u);
}

}  // namespace
}  // namespace quorblet
