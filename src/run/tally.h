// A sweep's summary counted as its rows stream: how the runs ended and how
// often each end tick came, so that the summary of any number of runs needs
// only as much memory as there are different end ticks. Its line is the
// sweep's summary line, word for word.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "run/runner.h"

namespace quorblet {

class Tally {
 public:
  void Add(const RunResult& r);

  std::int64_t runs() const { return runs_; }
  std::int64_t filled() const { return full_; }
  std::int64_t died_out() const { return died_; }
  // The nearest-rank percentile of the end ticks counted (0 when none).
  std::int32_t EndTick(int percent) const;

  // "summary: N runs: ...; median end tick M, 10th percentile A, 90th
  // percentile B" (with "N of P runs done" when fewer than planned), and
  // the same after "summary WHAT: " for a part of the runs.
  std::string Line(std::int64_t planned, const std::string& what = "") const;

 private:
  std::int64_t runs_ = 0, full_ = 0, died_ = 0, ran_ = 0, oom_ = 0;
  std::map<std::int32_t, std::int64_t> ends_;  // end tick: runs
};

}  // namespace quorblet
