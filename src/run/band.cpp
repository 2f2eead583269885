// The mean of binned counts and its interval.
#include "run/band.h"

#include <cmath>

#include "run/interval.h"

namespace quorblet {

Band MeanOfCounts(std::span<const std::uint32_t> counts, double width, double offset, const ValueRange& range) {
  double n = 0.0, sum = 0.0;
  for (std::size_t b = 0; b < counts.size(); ++b) {
    n += counts[b];
    sum += counts[b] * (b * width + offset);
  }
  if (n == 0.0) return {};
  const double mean = sum / n;
  // The squares need the finished mean, hence a second pass over the bins.
  double squares = 0.0;
  for (std::size_t b = 0; b < counts.size(); ++b) {
    const double d = b * width + offset - mean;
    squares += counts[b] * d * d;
  }
  // A single value has no spread, and n - 1 would divide by zero below.
  if (n < 2.0) return {mean, mean, mean};
  // Student's t for n - 1 degrees of freedom times the standard error of the mean. Counts {1, 0,
  // 1} with width 1 give mean 1, squares 2 and a standard error of 1.
  const double half = TwoSidedT95(static_cast<std::int64_t>(n) - 1) * std::sqrt(squares / (n - 1) / n);
  return {range.Clip(mean - half), mean, range.Clip(mean + half)};
}

}  // namespace quorblet
