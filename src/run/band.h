// A band of some values (10th percentile, median, 90th percentile, or a
// mean with its 95 % interval), and the mean band of values counted in bins.
#pragma once

#include <cstdint>
#include <span>

#include "run/value_range.h"

namespace quorblet {

// The 10th percentile, the median and the 90th percentile of some values.
struct Band {
  double low = 0.0;
  double median = 0.0;
  double high = 0.0;
};

// The mean (in median) and its 95 % interval of the values counted in
// counts, bin b standing for b * width + offset, the interval's ends kept
// within range; all three the mean where fewer than two values are
// counted, all 0 where none are.
Band MeanOfCounts(std::span<const std::uint32_t> counts, double width, double offset = 0.0,
                  const ValueRange& range = {});

}  // namespace quorblet
