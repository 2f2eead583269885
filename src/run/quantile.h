// Percentiles by nearest rank: the p-th percentile of n values is the value
// of rank ceil(p * n / 100) in increasing order (rank 1 at least), so it is
// always a value that was really seen; the median of an even count is the
// lower of the two middle values.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quorblet {

// The rank (1 to n) of the percent-th percentile of n values; 0 when n is 0.
std::int64_t PercentileRank(std::int64_t n, int percent);

// The percent-th percentile of values sorted in increasing order; 0 when
// there are none.
std::int32_t Percentile(const std::vector<std::int32_t>& sorted, int percent);

// The bin holding the percent-th percentile of the values counted in counts
// (counts[b] values in bin b), whose sum is total; -1 when total is 0.
int PercentileBin(std::span<const std::uint32_t> counts, std::uint64_t total, int percent);

}  // namespace quorblet
