// The ensemble's counts: one row of population and strength counts per kept
// sample tick, grown as worlds reach later ticks, thinned to every second
// row when a world runs past the last one that may be kept.
#include "run/ensemble.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "run/measure_columns.h"
#include "run/quantile.h"

namespace quorblet {

// Takes the cheap path unless the hundredths lie within 1e-4 of a half. 4.2 gives 420, half a unit
// from the nearest half, and is rounded at once. 0.1249999 gives 12.49999, so it is printed as
// 0.125000 and read back, landing in bin 13 where direct rounding would give 12.
int StrengthBin(double mean_strength) {
  // Printed to six decimals the value moves by at most 5e-7, a hundredth
  // of it by 5e-5: only a value that close to a half hundredth can fall in
  // another bin once printed, and only that one is printed to find out.
  const double h = mean_strength * 100.0;
  if (std::fabs(h - std::floor(h) - 0.5) > 1e-4) return static_cast<int>(std::lround(h));
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", mean_strength);
  return static_cast<int>(std::lround(std::strtod(text, nullptr) * 100.0));
}

// Replaces the columns of an earlier call. PointOf resizes the measures' bins only when a new
// point appears, so columns set up after worlds were added would miss the rows that exist already.
void Ensemble::CountMeasures(const Measures& measures) {
  measures_.clear();
  for (const MeasureColumn& c : MeasureColumns(measures, false)) measures_.emplace_back(c.measure, c.part, c.name);
}

void Ensemble::Add(const WorldSamples& samples, const RunResult& result, const std::vector<SampleMeasures>& measured) {
  ++worlds_;
  // PointOf and PointTick both divide or multiply by this one value, so the worlds of an ensemble
  // must share a sampling interval; another one would shift the ticks of rows counted before.
  every_ = samples.every;
  if (measures_.empty()) {
    samples.ForEach([&](const PopulationSample& s) {
      if (s.population > 0) Count(s);
    });
  } else {
    ForEachMeasured(samples, measured, [&](const PopulationSample& s, const SampleMeasures& m) {
      if (s.population == 0) return;
      const int point = Count(s);
      // A tick thinned away has no row, so its measures must be dropped along with its population
      // and strength.
      if (point < 0) return;
      for (MeasureBins& bins : measures_) bins.Count(point, ValueOf(bins.measure(), m, bins.part()));
    });
  }
  switch (result.outcome.end) {
    case End::Full:
      ++filled_;
      filled_ticks_.push_back(result.end_tick);
      break;
    case End::OutOfMemory:
      ++out_of_memory_;
      break;
    default:
      // An end other than a full table or lack of memory is sorted by who is left: nobody means
      // the world died out, and the samples tell since when.
      if (result.population == 0) {
        ++died_out_;
        died_out_ticks_.push_back(samples.EmptyForGood());
      } else {
        ++ran_all_;
      }
  }
}

// Adds one to the running count, one population bin and one strength bin of the same row, so each
// row's bins sum to its running count, which the percentiles rely on. With a step of 10, a
// population of 37 goes to bin 3.
int Ensemble::Count(const PopulationSample& s) {
  const int point = PointOf(s.tick);
  if (point < 0) return point;
  ++running_[point];
  const int pop = std::clamp(s.population / population_step_, 0, population_bins_ - 1);
  ++population_[static_cast<std::size_t>(point) * population_bins_ + pop];
  const int bin = std::clamp(StrengthBin(s.mean_strength), 0, kStrengthBins - 1);
  ++strength_[static_cast<std::size_t>(point) * kStrengthBins + bin];
  return point;
}

// Turns a tick into a row. With samples every 75 ticks, tick 300 is index 3: row 3 at stride 1,
// but no row at stride 2, since 3 is odd.
int Ensemble::PointOf(std::int32_t tick) {
  const std::int64_t index = tick / every_ - 1;  // the first sample tick is sample 0
  if (index < 0 || index % stride_ != 0) return -1;
  // One halving may not be enough. With room for 4 points, index 8 takes the stride from 1 to 2
  // and then to 4, and lands in row 2. The remainder is tested again because the wider stride may
  // now pass over this very tick.
  while (index / stride_ >= max_points_) {
    KeepEverySecond();
    if (index % stride_ != 0) return -1;
  }
  const int point = static_cast<int>(index / stride_);
  if (point >= points()) {
    running_.resize(point + 1, 0);
    population_.resize(static_cast<std::size_t>(point + 1) * population_bins_, 0);
    strength_.resize(static_cast<std::size_t>(point + 1) * kStrengthBins, 0);
    for (MeasureBins& bins : measures_) bins.Resize(point + 1);
  }
  return point;
}

// Thins in place: of 5 rows, 0, 2 and 4 become 0, 1 and 2. Going upwards is what makes this work,
// as row 2p is read before anything is written over it.
void Ensemble::KeepEverySecond() {
  const int kept = (points() + 1) / 2;
  for (int p = 1; p < kept; ++p) {
    running_[p] = running_[2 * p];
    std::copy_n(population_.begin() + 2 * p * population_bins_, population_bins_,
                population_.begin() + p * population_bins_);
    std::copy_n(strength_.begin() + 2 * p * kStrengthBins, kStrengthBins, strength_.begin() + p * kStrengthBins);
  }
  running_.resize(kept);
  population_.resize(static_cast<std::size_t>(kept) * population_bins_);
  strength_.resize(static_cast<std::size_t>(kept) * kStrengthBins);
  for (MeasureBins& bins : measures_) bins.KeepEverySecond(kept);
  // Must go with the halving of the rows, or PointTick would give the remaining rows the wrong
  // ticks.
  stride_ *= 2;
}

std::vector<std::int32_t> Ensemble::FilledTicks() const {
  std::vector<std::int32_t> t = filled_ticks_;
  std::sort(t.begin(), t.end());
  return t;
}

std::vector<std::int32_t> Ensemble::DiedOutTicks() const {
  std::vector<std::int32_t> t = died_out_ticks_;
  std::sort(t.begin(), t.end());
  return t;
}

// The inverse of PointOf: with samples every 75 ticks and a stride of 2, point 3 is (3 * 2 + 1) *
// 75 = 525, and 525 / 75 - 1 = 6 leads back to row 3.
std::int32_t Ensemble::PointTick(int point) const {
  return static_cast<std::int32_t>((static_cast<std::int64_t>(point) * stride_ + 1) * every_);
}

// A view into the counts themselves, good only until the next world added, which may resize them.
std::span<const std::uint32_t> Ensemble::PopulationCounts(int point) const {
  return {population_.data() + static_cast<std::size_t>(point) * population_bins_,
          static_cast<std::size_t>(population_bins_)};
}

std::span<const std::uint32_t> Ensemble::StrengthCounts(int point) const {
  return {strength_.data() + static_cast<std::size_t>(point) * kStrengthBins, kStrengthBins};
}

Band Ensemble::Population(int point) const {
  const auto counts = PopulationCounts(point);
  const std::uint32_t n = running_[point];
  if (n == 0) return {};
  const double step = population_step_;
  return {PercentileBin(counts, n, 10) * step, PercentileBin(counts, n, 50) * step,
          PercentileBin(counts, n, 90) * step};
}

Band Ensemble::MeanStrength(int point) const {
  const auto counts = StrengthCounts(point);
  const std::uint32_t n = running_[point];
  if (n == 0) return {};
  return {PercentileBin(counts, n, 10) / 100.0, PercentileBin(counts, n, 50) / 100.0,
          PercentileBin(counts, n, 90) / 100.0};
}

Band Ensemble::PopulationMean(int point) const {
  // The last bin takes every larger population: the most there can be.
  return MeanOfCounts(PopulationCounts(point), population_step_, 0.0,
                      PopulationRange((population_bins_ - 1) * population_step_));
}

Band Ensemble::MeanStrengthMean(int point) const {
  return MeanOfCounts(StrengthCounts(point), 0.01, 0.0, StrengthRange());
}

// The last row can be empty: growing to a later point also creates the zeroed rows between, and
// thinning may drop the filled row behind one of them. Hence the search backwards.
std::int32_t Ensemble::LastRunningTick() const {
  for (int p = points() - 1; p >= 0; --p) {
    if (running_[p] > 0) return PointTick(p);
  }
  return 0;
}

}  // namespace quorblet
