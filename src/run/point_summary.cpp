// A point's runs summed as they come.
#include "run/point_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "run/measure_columns.h"
#include "run/share_interval.h"
#include "sim/world.h"

namespace quorblet {

namespace {

// The value as the samples print it.
double Printed(double v) {
  // Rounded by way of the text, not by arithmetic, so the double is the very one a reader of the
  // file gets: 0.12345678 becomes 0.123457.
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", v);
  return std::strtod(text, nullptr);
}

// Six decimals, or an empty field for NaN and the infinities.
std::string Number(double v) {
  if (!std::isfinite(v)) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", v);
  return text;
}

// ",mean,se,low,high" of some values, the interval's ends within range.
std::string Stats(const MeanInterval& m, const ValueRange& range) {
  // With no values added the mean is left blank here; the other three go blank only through
  // Number, when they are not finite.
  const bool any = m.n() > 0;
  return "," + (any ? Number(m.mean()) : std::string()) + "," + Number(m.se()) + "," + Number(range.Clip(m.low())) +
         "," + Number(range.Clip(m.high()));
}

}  // namespace

std::int32_t DefaultSummaryTick(std::int64_t ticks, std::int32_t every) {
  // Whole cadences only: 1000 ticks at every 75 give 13 * 75 = 975, while 50 ticks give 0 and so
  // the end. every must not be 0.
  const std::int64_t last = ticks / every * every;
  return last == 0 ? kSummaryAtEnd : static_cast<std::int32_t>(last);
}

PointSummary::PointSummary(const Measures& measures, std::int32_t at, bool paired)
    : measures_(measures), at_(at), paired_(paired) {
  columns_ = MeasureColumns(measures, false);
  // Place 0 is the mean strength, place 1 the population, place 2 + c is columns_[c]. stats_,
  // diffs_, the values in Add and the names in Header all keep this order.
  stats_.resize(2 + columns_.size());
  diffs_.resize(stats_.size());
}

ValueRange PointSummary::RangeOfColumn(std::size_t c, int capacity) const {
  return c == 0 ? StrengthRange() : c == 1 ? PopulationRange(capacity) : RangeOf(columns_[c - 2].measure, capacity);
}

// The order here must stay that of the fields Take writes, or values land under the wrong names.
std::string PointSummary::Header(const Grid& grid) const {
  std::string s = grid.HeaderColumns() + "tick,runs,died_out,filled,n";
  std::vector<std::string> names = {"mean_strength", "population"};
  for (const MeasureColumn& c : columns_) names.push_back(c.name);
  for (const std::string& n : names) s += "," + n + "_mean," + n + "_se," + n + "_low," + n + "_high";
  if (paired_) {
    s += ",died_out_share,died_out_low,died_out_high,filled_share,filled_low,filled_high,pairs";
    for (const std::string& n : names)
      s += "," + n + "_diff_mean," + n + "_diff_se," + n + "_diff_low," + n + "_diff_high";
  }
  return s + "\n";
}

// Counts the run's ending whatever tick is summed, then gathers its values in v and feeds them to
// the means and, when paired, to the differences.
void PointSummary::Add(const SweepRow& row) {
  ++runs_;
  const RunResult& r = row.result;
  if (r.outcome.end == End::Full) ++filled_;
  else if (r.outcome.end == End::None && r.population == 0) ++died_out_;
  // The run's values at the tick, NaN for none.
  std::vector<double> v(stats_.size(), std::numeric_limits<double>::quiet_NaN());
  if (at_ == kSummaryAtEnd) {
    // The row's own values: a run that died out has nobody living.
    if (r.population != 0) {
      v[0] = Printed(r.mean_strength);
      v[1] = r.population;
      if (!measures_.empty()) {
        for (std::size_t c = 0; c < columns_.size(); ++c) v[2 + c] = ValueAt(c, row.measures.end);
      }
    }
  } else {
    // The samples are in tick order, at any cadence. A run that ended before
    // the tick has no sample there; one stopped once settled has nobody
    // living there.
    const auto at = std::lower_bound(row.samples.begin(), row.samples.end(), at_,
                                     [](const PopulationSample& s, std::int32_t t) { return s.tick < t; });
    // lower_bound gives the first sample not before at_, so its tick must still be compared: with
    // samples at 75 and 150, at_ 225 gives k = 2, past the end.
    const std::size_t k = static_cast<std::size_t>(at - row.samples.begin());
    if (k < row.samples.size() && row.samples[k].tick == at_ && row.samples[k].population != 0) {
      v[0] = Printed(row.samples[k].mean_strength);
      v[1] = row.samples[k].population;
      // Sample k's measures stand at the same k; a run that kept none leaves them NaN.
      if (k < row.measured.size()) {
        for (std::size_t c = 0; c < columns_.size(); ++c) v[2 + c] = ValueAt(c, row.measured[k]);
      }
    }
  }
  // A NaN is skipped column by column, so a measure's n may be less than the n of living worlds.
  for (std::size_t c = 0; c < v.size(); ++c) {
    if (!std::isnan(v[c])) stats_[c].Add(v[c]);
  }
  if (!paired_) return;
  // Until the first Take every run belongs to the first point, and is stored before the lookup
  // below, so it is paired with itself and differs by 0.
  if (!first_done_) first_[row.seed] = v;
  const auto first = first_.find(row.seed);
  // v[0] is NaN just when nobody lived or the strength has no value, so it decides whether the
  // seed makes a pair.
  if (first == first_.end() || std::isnan(v[0]) || std::isnan(first->second[0])) return;
  ++pairs_;
  for (std::size_t c = 0; c < v.size(); ++c) {
    // A pair can still lack a measure on one side; that column alone goes without the difference.
    if (!std::isnan(v[c]) && !std::isnan(first->second[c])) diffs_[c].Add(v[c] - first->second[c]);
  }
}

double PointSummary::ValueAt(std::size_t c, const SampleMeasures& m) const {
  const double v = ValueOf(columns_[c].measure, m, columns_[c].part);
  return std::isnan(v) ? v : Printed(v);
}

std::string PointSummary::Take(const std::string& lead, int capacity) {
  std::string s = lead + (at_ == kSummaryAtEnd ? std::string("end") : std::to_string(at_)) + "," +
                  std::to_string(runs_) + "," + std::to_string(died_out_) + "," + std::to_string(filled_) + "," +
                  std::to_string(stats_[0].n());
  for (std::size_t c = 0; c < stats_.size(); ++c) s += Stats(stats_[c], RangeOfColumn(c, capacity));
  if (paired_) {
    // Kept before the differences are written, since the first point's own row needs it as well.
    if (!first_done_) first_capacity_ = capacity;
    // These shares are over all runs, not over the n living worlds the means use.
    for (const ShareInterval& share : {WilsonInterval(died_out_, runs_), WilsonInterval(filled_, runs_)})
      s += "," + Number(share.share) + "," + Number(share.low) + "," + Number(share.high);
    s += "," + std::to_string(pairs_);
    for (std::size_t c = 0; c < diffs_.size(); ++c) {
      // A difference runs from this point's least less the first's most to
      // this point's most less the first's least.
      const ValueRange here = RangeOfColumn(c, capacity), there = RangeOfColumn(c, first_capacity_);
      // With 0 to 200 here and 0 to 100 there, the difference can lie from -100 to 200.
      s += Stats(diffs_[c], {here.low - there.high, here.high - there.low});
    }
    // From here first_ is no longer written; it and first_capacity_ outlast the reset, as every
    // later point is compared with them.
    first_done_ = true;
    pairs_ = 0;
    for (MeanInterval& m : diffs_) m = MeanInterval();
  }
  runs_ = died_out_ = filled_ = 0;
  for (MeanInterval& m : stats_) m = MeanInterval();
  return s + "\n";
}

}  // namespace quorblet
