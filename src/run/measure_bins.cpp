// Binning a measure's values, widening the bins as larger values come.
#include "run/measure_bins.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

#include "run/quantile.h"

namespace quorblet {

MeasureBins::MeasureBins(Measure m, int part, std::string name)
    : measure_(m),
      part_(part),
      name_(std::move(name)),
      origin_(std::min(0.0, RangeOf(m, 0).low)),
      whole_(Info(m).count),
      width_(whole_ ? 1.0 : 1.0 / 1024) {}

void MeasureBins::Resize(int points) { counts_.resize(static_cast<std::size_t>(points) * kBins, 0); }

void MeasureBins::KeepEverySecond(int kept) {
  for (int p = 1; p < kept; ++p) std::copy_n(counts_.begin() + 2 * p * kBins, kBins, counts_.begin() + p * kBins);
  counts_.resize(static_cast<std::size_t>(kept) * kBins);
}

std::int64_t MeasureBins::BinOf(double value) {
  // A width is a power of two, so value / width is exact. Printed to six
  // decimals a value moves by at most 5e-7, which moves it by at most
  // 5e-7 / width (below 1e-3 bins): only a value that close to a bin's edge
  // is printed to find out which side it falls.
  double x = (value - origin_) / width_;
  if (!whole_ && value != 0.0 && std::fabs(x - std::nearbyint(x)) < 1e-3) {
    // The same value again (a strength at its bound, sample after sample)
    // falls where it fell.
    if (value == edge_value_ && width_ == edge_width_) return edge_bin_;
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    edge_value_ = value;
    edge_width_ = width_;
    edge_bin_ = static_cast<std::int64_t>(std::floor(std::min((std::strtod(text, nullptr) - origin_) / width_, 1e15)));
    return edge_bin_;
  }
  return static_cast<std::int64_t>(std::floor(std::min(x, 1e15)));
}

void MeasureBins::Widen() {
  for (std::size_t p = 0; p < counts_.size(); p += kBins) {
    for (int b = 0; b < kBins / 2; ++b) counts_[p + b] = counts_[p + 2 * b] + counts_[p + 2 * b + 1];
    std::fill_n(counts_.begin() + static_cast<std::ptrdiff_t>(p) + kBins / 2, kBins / 2, 0u);
  }
  width_ *= 2;
}

void MeasureBins::Count(int point, double value) {
  if (!(value >= origin_)) return;  // no value (nobody living)
  std::int64_t bin = BinOf(value);
  while (bin >= kBins) {
    Widen();
    bin = BinOf(value);
  }
  ++counts_[static_cast<std::size_t>(point) * kBins + static_cast<std::size_t>(bin)];
}

std::span<const std::uint32_t> MeasureBins::Counts(int point) const {
  return {counts_.data() + static_cast<std::size_t>(point) * kBins, static_cast<std::size_t>(kBins)};
}

double MeasureBins::Offset() const { return origin_ + (whole_ ? (width_ - 1.0) / 2 : width_ / 2); }

Band MeasureBins::Percentiles(int point) const {
  const auto counts = Counts(point);
  std::uint64_t n = 0;
  for (const std::uint32_t c : counts) n += c;
  if (n == 0) return {};
  const auto at = [&](int percent) { return PercentileBin(counts, n, percent) * width_ + Offset(); };
  return {at(10), at(50), at(90)};
}

Band MeasureBins::Mean(int point) const {
  // A count is bound by no table here: only from below.
  return MeanOfCounts(Counts(point), width_, Offset(), RangeOf(measure_, std::numeric_limits<int>::max()));
}

}  // namespace quorblet
