// The --summary file: one row a point of the grid, at one sample tick (by
// default the experiment's last; runs too short for any sample are summed
// at their end) or at the rows' end state. Its runs, those that died out
// and those that filled the table; n, the worlds with creatures living at
// that tick (at their end); and for the mean strength, the population and
// every measure of the samples, the mean over those n worlds (fis: over
// those where it has a value), its standard error and its 95 % interval, whose ends are kept within what the quantity
// can be (run/value_range.h). Each value is taken as the samples (the rows)
// print it, so a summary made from files read back is the one made from the
// runs.
#pragma once

#include <string>
#include <vector>

#include "run/grid.h"
#include "run/interval.h"
#include "run/measure_columns.h"
#include "run/value_range.h"
#include "run/sweep.h"

namespace quorblet {

// Where a summary is taken: its sample tick, or kSummaryAtEnd.
inline constexpr std::int32_t kSummaryAtEnd = -1;
// The default: the last sample tick of runs of ticks ticks (samples every
// every ticks), or their end when they are too short for a sample.
std::int32_t DefaultSummaryTick(std::int64_t ticks, std::int32_t every = kSampleEvery);

class PointSummary {
 public:
  // at: a sample tick (a multiple of the runs' sample cadence, up to
  // ticks) or kSummaryAtEnd.
  PointSummary(const Measures& measures, std::int32_t at);

  // The header: the grid's parameters, then the summary's columns.
  std::string Header(const Grid& grid) const;
  // One run of the point.
  void Add(const SweepRow& row);
  // The point's row (lead: its values, grid.Columns; capacity: its
  // table's places), then a fresh start.
  std::string Take(const std::string& lead, int capacity);

 private:
  // Column c's value in m, when it has one.
  void AddValue(std::size_t c, const SampleMeasures& m);

  Measures measures_;
  std::vector<MeasureColumn> columns_;  // the samples' measures' columns
  std::int32_t at_;  // a sample tick, or kSummaryAtEnd
  std::int64_t runs_ = 0, died_out_ = 0, filled_ = 0;
  std::vector<MeanInterval> stats_;  // mean strength, population, each measure
};

}  // namespace quorblet
