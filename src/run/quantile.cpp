// Nearest-rank percentiles of sorted values and of counts.
#include "run/quantile.h"

#include <algorithm>

namespace quorblet {

std::int64_t PercentileRank(std::int64_t n, int percent) {
  if (n <= 0) return 0;
  // Adding 99 rounds the division up: 7 values at 50 percent give 449 / 100 = 4. The clamp lifts 0
  // percent of one value from rank 0 to 1.
  return std::clamp<std::int64_t>((n * percent + 99) / 100, 1, n);
}

std::int32_t Percentile(const std::vector<std::int32_t>& sorted, int percent) {
  const std::int64_t rank = PercentileRank(static_cast<std::int64_t>(sorted.size()), percent);
  return rank == 0 ? 0 : sorted[static_cast<std::size_t>(rank - 1)];
}

int PercentileBin(std::span<const std::uint32_t> counts, std::uint64_t total, int percent) {
  const std::int64_t rank = PercentileRank(static_cast<std::int64_t>(total), percent);
  if (rank == 0) return -1;
  std::uint64_t seen = 0;
  for (std::size_t b = 0; b < counts.size(); ++b) {
    seen += counts[b];
    // The first bin whose running total reaches the rank holds it: counts 2, 0, 3 at 50 percent
    // have rank 3, totals 2, 2, 5, so bin 2.
    if (seen >= static_cast<std::uint64_t>(rank)) return static_cast<int>(b);
  }
  return static_cast<int>(counts.size()) - 1;
}

}  // namespace quorblet
