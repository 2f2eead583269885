// What an experiment's report compares: for each point it shows (every
// point of a grid of at most kMostShown, else that many spread evenly over
// the grid from the first to the last), the ensemble of its worlds (kept as
// counts, in fewer sample ticks than a sweep's report keeps) and how its
// runs ended, with its times to fill and to die out; and the tally of
// every run. Memory: a few megabytes a shown point (and half a megabyte
// more for each measure counted), whatever the grid's size and the seeds.
#pragma once

#include <cstddef>
#include <vector>

#include "run/ensemble.h"
#include "run/grid.h"
#include "run/survival.h"
#include "run/tally.h"

namespace quorblet {

class Comparison {
 public:
  static constexpr std::size_t kMostShown = 12;
  static constexpr int kSampleTicks = 512;  // kept a point

  // measures: those whose sample values each point's ensemble counts too;
  // picked: the points to show (increasing, at most kMostShown, each of
  // the grid), when not the default.
  Comparison(const Grid& grid, const WorldDef& base, const Measures& measures = {},
             const std::vector<std::size_t>& picked = {});

  // One run of a point, in any order; measured: its samples' measures.
  void Add(std::size_t point, const WorldSamples& samples, const RunResult& result,
           const std::vector<SampleMeasures>& measured = {});

  std::size_t points() const { return points_; }
  // The points shown, in grid order.
  const std::vector<std::size_t>& shown() const { return shown_; }
  // Whether they were picked rather than the default.
  bool picked() const { return picked_; }
  const Ensemble& Curves(std::size_t i) const { return curves_[i]; }
  // How the runs ended, those that died out at the tick they were first
  // found empty.
  const Tally& Ends(std::size_t i) const { return ends_[i]; }
  const Tally& All() const { return all_; }
  // Time to fill the table and time to die out (survival.h): each the
  // other's runs censored at their tick, and those that ran all ticks or
  // out of memory at their end.
  const Survival& ToFill(std::size_t i) const { return to_fill_[i]; }
  const Survival& ToDieOut(std::size_t i) const { return to_die_out_[i]; }
  // The largest table of any point (the population axis).
  int capacity() const { return capacity_; }

 private:
  std::size_t points_ = 0;
  int capacity_ = 0;
  std::vector<std::size_t> shown_;
  bool picked_ = false;
  std::vector<Ensemble> curves_;
  std::vector<Tally> ends_;
  std::vector<Survival> to_fill_, to_die_out_;
  Tally all_;
};

// The points a report of a grid of points shows: all of them up to most,
// else most of them spread evenly from the first to the last.
std::vector<std::size_t> ShownPoints(std::size_t points, std::size_t most);

}  // namespace quorblet
