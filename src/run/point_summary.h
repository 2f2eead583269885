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
//
// Paired (--paired), each row goes on with the died-out and filled shares
// and their Wilson 95 % intervals, the pairs (the seeds living at that tick
// both in the point and in the grid's first point) and, for every quantity,
// the mean of its per-seed differences from the first point (this point's
// value less the first's, seed by seed), their standard error and 95 %
// interval (Student's t, pairs - 1 degrees of freedom). A seed living in
// only one of the two points has no difference and is dropped from the
// pairs. The first point's own differences are all 0. The columns come
// after today's, so that a paired file begins as the unpaired one is.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "run/grid.h"
#include "run/interval.h"
#include "run/measure_columns.h"
#include "run/sweep.h"
#include "run/value_range.h"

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
  PointSummary(const Measures& measures, std::int32_t at, bool paired = false);

  // The header: the grid's parameters, then the summary's columns.
  std::string Header(const Grid& grid) const;
  // One run of the point.
  void Add(const SweepRow& row);
  // The point's row (lead: its values, grid.Columns; capacity: its
  // table's places), then a fresh start.
  std::string Take(const std::string& lead, int capacity);

 private:
  // Column c's value in m as the summary takes it, NaN when it has none
  // (fis where one allele is left: the mean is over the worlds where it has one).
  double ValueAt(std::size_t c, const SampleMeasures& m) const;

  Measures measures_;
  std::vector<MeasureColumn> columns_;  // the samples' measures' columns
  std::int32_t at_;                     // a sample tick, or kSummaryAtEnd
  std::int64_t runs_ = 0, died_out_ = 0, filled_ = 0;
  std::vector<MeanInterval> stats_;  // mean strength, population, each measure
  // Paired: the first point's values seed by seed (NaN where none lived),
  // the differences from them, and the first point's places.
  bool paired_ = false;
  bool first_done_ = false;
  int first_capacity_ = 0;
  std::map<std::int64_t, std::vector<double>> first_;
  std::vector<MeanInterval> diffs_;
  std::int64_t pairs_ = 0;

  ValueRange RangeOfColumn(std::size_t c, int capacity) const;
};

}  // namespace quorblet
