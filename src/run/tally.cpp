// The summary's counts and its line.
#include "run/tally.h"

#include "run/quantile.h"
#include "run/share_interval.h"

namespace quorblet {

void Tally::Add(const RunResult& r, std::optional<std::int32_t> died_at) {
  ++runs_;
  ++ends_[r.end_tick];
  // The end is tested before the population, so a run that ran out of memory with nobody alive
  // counts in oom_, not in died_. A run raises just one of full_, oom_, died_ and ran_, so the
  // four add up to runs_.
  if (r.outcome.end == End::Full) {
    ++full_;
    ++filled_at_[r.end_tick];
  } else if (r.outcome.end == End::OutOfMemory) {
    ++oom_;
  } else if (r.population == 0) {
    ++died_;
    // Without a tick the run still counts in died_ but not in died_known_, and that gap makes
    // died_out_ticks_known() false.
    if (died_at) {
      ++died_known_;
      ++died_at_[*died_at];
    }
  } else {
    ++ran_;
  }
}

void Tally::Add(const SweepRow& row, const Measures& measures) {
  Add(row.result, measures.has(Measure::died_out) ? row.measures.died_out : std::nullopt);
}

std::int32_t Tally::Percentile(const Counts& counts, std::int64_t n, int percent) {
  const std::int64_t rank = PercentileRank(n, percent);
  std::int64_t seen = 0;
  // The map gives its ticks in increasing order, so the first whose running count reaches the rank
  // is the answer: with 2 runs at tick 10 and 3 at tick 20, rank 3 passes 10 (2 seen) and returns
  // 20 (5 seen).
  for (const auto& [tick, k] : counts) {
    seen += k;
    if (seen >= rank) return tick;
  }
  return 0;
}

std::string TickFigures(std::int32_t median, std::int32_t p10, std::int32_t p90) {
  return "median " + std::to_string(median) + ", 10th percentile " + std::to_string(p10) + ", 90th percentile " +
         std::to_string(p90);
}

std::string Tally::Line(std::int64_t planned, const std::string& what) const {
  const std::string runs = runs_ == planned ? std::to_string(runs_) + " runs"
                                            : std::to_string(runs_) + " of " + std::to_string(planned) + " runs done";
  std::string line =
      "summary" + (what.empty() ? "" : " " + what) + ": " + runs + ": " + std::to_string(full_) + " filled the table";
  // Each share with its Wilson interval, once there are runs to share.
  if (runs_ > 0) {
    line += " (" + ShareWords(full_, runs_);
    if (full_ > 0) line += "; tick: " + TickFigures(FilledTick(50), FilledTick(10), FilledTick(90));
    line += ")";
  }
  line += ", " + std::to_string(died_) + " died out (" + ShareWords(died_, runs_);
  // With no deaths both counts are 0 and agree, so died_ > 0 is what keeps percentiles of nothing
  // out of the line.
  if (died_ > 0 && died_out_ticks_known()) {
    line += "; tick: " + TickFigures(DiedOutTick(50), DiedOutTick(10), DiedOutTick(90));
  } else if (died_ > 0) {
    line += "; the died_out measure says when";
  }
  return line + "), " + std::to_string(ran_) + " ran all ticks, " + std::to_string(oom_) + " out of memory\n";
}

}  // namespace quorblet
