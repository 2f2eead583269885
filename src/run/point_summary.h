// The --summary file: one row a point of the grid, at the experiment's last
// sample tick. Its runs, those that died out and those that filled the
// table; n, the worlds with creatures living at that tick; and for the mean
// strength, the population and every measure of the samples, the mean over
// those n worlds, its standard error and its 95 % interval. Each value is
// taken as the samples print it, so a summary made from files read back is
// the one made from the runs.
#pragma once

#include <string>
#include <vector>

#include "run/grid.h"
#include "run/interval.h"
#include "run/sweep.h"

namespace quorblet {

class PointSummary {
 public:
  PointSummary(const Measures& measures, std::int64_t ticks);

  // The header: the grid's parameters, then the summary's columns.
  std::string Header(const Grid& grid) const;
  // One run of the point.
  void Add(const SweepRow& row);
  // The point's row (lead: its values, grid.Columns), then a fresh start.
  std::string Take(const std::string& lead);

 private:
  Measures measures_;
  std::vector<Measure> columns_;  // the samples' measures
  std::int32_t last_tick_;        // 0: no sample tick
  std::int64_t runs_ = 0, died_out_ = 0, filled_ = 0;
  std::vector<MeanInterval> stats_;  // mean strength, population, each measure
};

}  // namespace quorblet
