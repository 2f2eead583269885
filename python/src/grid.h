// Sweeps and experiment grids for the Python module: every seed of a sweep
// in the world of every point of a grid, on threads of their own.
//
// A grid varies some parameters over lists of values: its points are every
// combination, the first parameter's value changing slowest, the last's
// fastest; the seeds run within each point, in seed order. A sweep is a grid
// of one point. Rows come in that order: point by point, seed by seed.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "run/sweep.h"
#include "sim/world_def.h"

namespace quorblet::python {

// The points of a grid of parameters with counts[k] values each: for each
// point, the index of each parameter's value, first parameter slowest. One
// point of no indices for no parameters; none when a count is 0.
std::vector<std::vector<int>> GridPoints(const std::vector<int>& counts);

struct GridPlan {
  std::vector<WorldDef> worlds;       // the world of each point
  std::vector<std::uint16_t> seeds;   // run in each of them, in this order
  std::int64_t ticks = 100000;
  int jobs = 0;          // 0: all cores
  bool samples = false;  // each row keeps its run's samples
};

// Runs every seed of the plan in every world of it, rows[r] being point
// r / seeds, seed r % seeds. stop() is asked on the calling thread about
// every 50 ms; once it answers true the runs in progress stop at the end of
// their tick, no more are begun, and RunGrid returns false (the rows are then
// incomplete). A run that fails (out of memory of the machine, say) stops
// the others and its exception is thrown here.
bool RunGrid(const GridPlan& plan, std::vector<SweepRow>* rows, const std::function<bool()>& stop);

}  // namespace quorblet::python
