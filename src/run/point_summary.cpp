// A point's runs summed as they come.
#include "run/point_summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "run/measure_columns.h"
#include "sim/world.h"

namespace quorblet {

namespace {

// The value as the samples print it.
double Printed(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", v);
  return std::strtod(text, nullptr);
}

std::string Number(double v) {
  if (!std::isfinite(v)) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", v);
  return text;
}

}  // namespace

std::int32_t DefaultSummaryTick(std::int64_t ticks, std::int32_t every) {
  const std::int64_t last = ticks / every * every;
  return last == 0 ? kSummaryAtEnd : static_cast<std::int32_t>(last);
}

PointSummary::PointSummary(const Measures& measures, std::int32_t at) : measures_(measures), at_(at) {
  columns_ = MeasureColumns(measures, false);
  stats_.resize(2 + columns_.size());
}

std::string PointSummary::Header(const Grid& grid) const {
  std::string s = grid.HeaderColumns() + "tick,runs,died_out,filled,n";
  std::vector<std::string> names = {"mean_strength", "population"};
  for (const MeasureColumn& c : columns_) names.push_back(c.name);
  for (const std::string& n : names) s += "," + n + "_mean," + n + "_se," + n + "_low," + n + "_high";
  return s + "\n";
}

void PointSummary::Add(const SweepRow& row) {
  ++runs_;
  const RunResult& r = row.result;
  if (r.outcome.end == End::Full) ++filled_;
  else if (r.outcome.end == End::None && r.population == 0) ++died_out_;
  if (at_ == kSummaryAtEnd) {
    // The row's own values: a run that died out has nobody living.
    if (r.population == 0) return;
    stats_[0].Add(Printed(r.mean_strength));
    stats_[1].Add(r.population);
    if (measures_.empty()) return;
    for (std::size_t c = 0; c < columns_.size(); ++c) AddValue(c, row.measures.end);
    return;
  }
  // The samples are in tick order, at any cadence. A run that ended before
  // the tick has no sample there; one stopped once settled has nobody
  // living there.
  const auto at = std::lower_bound(row.samples.begin(), row.samples.end(), at_,
                                   [](const PopulationSample& s, std::int32_t t) { return s.tick < t; });
  const std::size_t k = static_cast<std::size_t>(at - row.samples.begin());
  if (k >= row.samples.size() || row.samples[k].tick != at_ || row.samples[k].population == 0) return;
  stats_[0].Add(Printed(row.samples[k].mean_strength));
  stats_[1].Add(row.samples[k].population);
  if (k >= row.measured.size()) return;
  for (std::size_t c = 0; c < columns_.size(); ++c) AddValue(c, row.measured[k]);
}

void PointSummary::AddValue(std::size_t c, const SampleMeasures& m) {
  // fis has no value where one allele is left: the mean is over the worlds where it has one.
  const double v = ValueOf(columns_[c].measure, m, columns_[c].part);
  if (!std::isnan(v)) stats_[2 + c].Add(Printed(v));
}

std::string PointSummary::Take(const std::string& lead, int capacity) {
  std::string s = lead + (at_ == kSummaryAtEnd ? std::string("end") : std::to_string(at_)) + "," +
                  std::to_string(runs_) + "," + std::to_string(died_out_) + "," + std::to_string(filled_) + "," +
                  std::to_string(stats_[0].n());
  for (std::size_t c = 0; c < stats_.size(); ++c) {
    const MeanInterval& m = stats_[c];
    const ValueRange range = c == 0 ? StrengthRange()
                             : c == 1 ? PopulationRange(capacity)
                                      : RangeOf(columns_[c - 2].measure, capacity);
    const bool any = m.n() > 0;
    s += "," + (any ? Number(m.mean()) : std::string()) + "," + Number(m.se()) + "," + Number(range.Clip(m.low())) +
         "," + Number(range.Clip(m.high()));
  }
  runs_ = died_out_ = filled_ = 0;
  for (MeanInterval& m : stats_) m = MeanInterval();
  return s + "\n";
}

}  // namespace quorblet
