// The shown points' ensembles and tallies.
#include "run/comparison.h"

#include <algorithm>

namespace quorblet {

std::vector<std::size_t> ShownPoints(std::size_t points, std::size_t most) {
  std::vector<std::size_t> shown;
  if (points <= most) {
    for (std::size_t p = 0; p < points; ++p) shown.push_back(p);
    return shown;
  }
  // Here points exceeds most, so the spacing is above one and the indices strictly increase, as
  // the search in Add needs. For 25 points and most 12, i = 1 gives 59 / 22 = 2 and i = 11 gives
  // 539 / 22 = 24, the last point.
  for (std::size_t i = 0; i < most; ++i) {
    // Rounded to the nearest point, from the first (i = 0) to the last.
    shown.push_back((i * (points - 1) * 2 + (most - 1)) / (2 * (most - 1)));
  }
  return shown;
}

Comparison::Comparison(const Grid& grid, const WorldDef& base, const Measures& measures,
                       const std::vector<std::size_t>& picked)
    : points_(grid.Points()), picked_(!picked.empty()) {
  shown_ = picked_ ? picked : ShownPoints(points_, kMostShown);
  capacity_ = base.capacity;
  // A capacity axis replaces the base world's capacity by its largest value, so that one bin width
  // serves every point shown.
  for (const GridAxis& a : grid.axes()) {
    if (a.param != Param::capacity) continue;
    capacity_ = static_cast<int>(*std::max_element(a.values.begin(), a.values.end()));
  }
  // Populations to the creature in tables up to 1400 places, else in as
  // many creatures a bin as keep 1400 bins.
  constexpr int kBins = 1400;
  const int step = (capacity_ + kBins) / kBins;
  // Capacity 3000 gives step 3 and 1001 bins: the extra one is there because populations start at
  // 0.
  const int bins = capacity_ / step + 1;
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    curves_.emplace_back(kSampleTicks, bins, step);
    curves_.back().CountMeasures(measures);
    ends_.emplace_back();
  }
  to_fill_.resize(shown_.size());
  to_die_out_.resize(shown_.size());
}

void Comparison::Add(std::size_t point, const WorldSamples& samples, const RunResult& result,
                     const std::vector<SampleMeasures>& measured) {
  // Dying out has no End value of its own: it shows as no end and nobody left.
  const bool died = result.outcome.end == End::None && result.population == 0;
  const std::optional<std::int32_t> died_at = died ? std::optional(samples.EmptyForGood()) : std::nullopt;
  // Every run is tallied here, before runs of points not shown are dropped.
  all_.Add(result, died_at);
  // The binary search relies on shown_ being in increasing order; the index found serves all the
  // per-point vectors.
  const auto at = std::lower_bound(shown_.begin(), shown_.end(), point);
  if (at == shown_.end() || *at != point) return;
  const std::size_t i = static_cast<std::size_t>(at - shown_.begin());
  curves_[i].Add(samples, result, measured);
  ends_[i].Add(result, died_at);
  const bool filled = result.outcome.end == End::Full;
  // Both survival records get the same tick, and the flag says whether the event took place. A run
  // that filled at tick 900 is an event in to_fill_ and censored at 900 in to_die_out_.
  const std::int32_t ended = died ? *died_at : result.end_tick;
  to_fill_[i].Add(ended, filled);
  to_die_out_[i].Add(ended, died);
}

}  // namespace quorblet
