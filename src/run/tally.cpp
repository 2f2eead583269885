// The summary's counts and its line.
#include "run/tally.h"

#include <cstdio>

#include "run/quantile.h"

namespace quorblet {

// Counts runs as they arrive and builds the summary from the counts alone. Add puts each run in
// one group, testing the outcome before the population, so a full table or lost memory outranks an
// empty world. Line gets its percentiles from EndTick, which reads the per-tick counts in ends_.
void Tally::Add(const RunResult& r) {
  ++runs_;
  if (r.outcome.end == End::Full) ++full_;
  else if (r.outcome.end == End::OutOfMemory) ++oom_;
  else if (r.population == 0) ++died_;
  else ++ran_;
  ++ends_[r.end_tick];
}

std::int32_t Tally::EndTick(int percent) const {
  const std::int64_t rank = PercentileRank(runs_, percent);
  std::int64_t seen = 0;
  // The map iterates in rising tick order: with two runs ending at 100 and one at 300, rank 2
  // gives 100 and rank 3 gives 300.
  for (const auto& [tick, n] : ends_) {
    seen += n;
    if (seen >= rank) return tick;
  }
  return 0;
}

std::string Tally::Line(std::int64_t planned, const std::string& what) const {
  const std::string runs = runs_ == planned ? std::to_string(runs_) + " runs"
                                            : std::to_string(runs_) + " of " + std::to_string(planned) + " runs done";
  const double died_share = runs_ == 0 ? 0.0 : 100.0 * static_cast<double>(died_) / static_cast<double>(runs_);
  char text[512];
  std::snprintf(text, sizeof text,
                "summary%s%s: %s: %lld filled the table, %lld died out (%.1f%%), %lld ran all ticks, "
                "%lld out of memory; median end tick %d, 10th percentile %d, 90th percentile %d\n",
                what.empty() ? "" : " ", what.c_str(), runs.c_str(), static_cast<long long>(full_),
                static_cast<long long>(died_), died_share, static_cast<long long>(ran_),
                static_cast<long long>(oom_), EndTick(50), EndTick(10), EndTick(90));
  return text;
}

}  // namespace quorblet
