// A sweep's summary counted as its rows stream: how the runs ended, and for
// each end its own ticks: how often each tick came at which runs filled the
// table, and at which runs died out (when the rows say it), so that the
// summary of any number of runs needs only as much memory as there are
// different ticks. Its line is the sweep's summary line, word for word.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "run/sweep.h"

namespace quorblet {

class Tally {
 public:
  // One run; died_at: the tick it died out, when it did and that is known.
  void Add(const RunResult& r, std::optional<std::int32_t> died_at = std::nullopt);
  // A sweep's row: the tick it died out is its died_out measure, known
  // when measures has it.
  void Add(const SweepRow& row, const Measures& measures);

  std::int64_t runs() const { return runs_; }
  std::int64_t filled() const { return full_; }
  std::int64_t died_out() const { return died_; }
  std::int64_t ran_all() const { return ran_; }
  std::int64_t out_of_memory() const { return oom_; }
  // Nearest-rank percentiles (0 when none): of the end ticks of every run,
  // of the ticks the runs that filled the table filled it, of the ticks
  // given for the runs that died out.
  std::int32_t EndTick(int percent) const { return Percentile(ends_, runs_, percent); }
  std::int32_t FilledTick(int percent) const { return Percentile(filled_at_, full_, percent); }
  std::int32_t DiedOutTick(int percent) const { return Percentile(died_at_, died_known_, percent); }
  // Whether every run that died out came with its tick.
  bool died_out_ticks_known() const { return died_known_ == died_; }

  // "summary: N runs: F filled the table (S%, 95% CI L-H%; tick: median
  // M, 10th percentile A, 90th percentile B), D died out (S%, 95% CI L-H%;
  // tick: ...), R ran all ticks, O out of memory" (with "N of P runs done"
  // when fewer than planned; the shares' Wilson intervals once there are
  // runs; the died-out ticks only when every one is known), and the same
  // after "summary WHAT: " for a part of the runs.
  std::string Line(std::int64_t planned, const std::string& what = "") const;

 private:
  using Counts = std::map<std::int32_t, std::int64_t>;  // tick: runs
  static std::int32_t Percentile(const Counts& counts, std::int64_t n, int percent);

  std::int64_t runs_ = 0, full_ = 0, died_ = 0, ran_ = 0, oom_ = 0, died_known_ = 0;
  Counts ends_, filled_at_, died_at_;
};

// A tally's figures of some ticks: "median M, 10th percentile A, 90th
// percentile B".
std::string TickFigures(std::int32_t median, std::int32_t p10, std::int32_t p90);

}  // namespace quorblet
