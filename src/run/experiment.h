// An experiment: every point of a grid times the same seeds (common random
// numbers: the worlds of one seed differ only by the point's parameters).
//
// Its runs are numbered in the order their rows come out: point by point in
// grid order, seed order within a point, run = point * seeds + seed index.
// A selection of them (all, one shard's, those a resumed run has left) runs
// on all cores with its rows given back in that order, streamed: only a
// bounded window of finished rows waits for a slower run before it, so the
// memory a run needs does not grow with the grid or the seeds.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "run/csv_schema.h"
#include "run/grid.h"
#include "run/measure_columns.h"
#include "run/sweep.h"

namespace quorblet {

struct ExperimentPlan {
  WorldDef world;  // the parameters that do not vary
  Grid grid;
  std::vector<std::uint64_t> seeds;  // in seed order
  std::int64_t ticks = 100000;
  MakeScreen screen;                         // empty: the runs are not drawn
  int jobs = 0;                              // 0: all cores
  bool samples = false;                      // each row brings its run's samples
  Measures measures;                         // the columns added to the rows and samples
  bool pedigree = false;                     // each row brings its run's pedigree
  std::int32_t sample_every = kSampleEvery;  // ticks between two of the samples
  // When given and it turns true, the runs in progress stop at the end of
  // their tick and are abandoned: their rows, and every row after the
  // first of them, are not given, so that those given are still whole runs.
  const std::atomic<bool>* abandon = nullptr;

  std::size_t Points() const { return grid.Points(); }
  std::size_t Runs() const { return grid.Points() * seeds.size(); }
  std::size_t PointOf(std::size_t run) const { return run / seeds.size(); }
  std::uint64_t SeedOf(std::size_t run) const { return seeds[run % seeds.size()]; }
};

// Some runs of an experiment's order: first, first + stride, ... (count of them).
struct RunSelection {
  std::size_t first = 0, stride = 1, count = 0;
  std::size_t At(std::size_t k) const { return first + k * stride; }
};

// Every run.
RunSelection AllRuns(std::size_t runs);
// The k-th (1 <= k <= n) of n fixed parts: every n-th run from run k - 1,
// so that each part holds as many runs as any other, give or take one, and
// the same mix of points and seeds.
RunSelection ShardRuns(std::size_t runs, std::size_t k, std::size_t n);
// The selection less its first done runs.
RunSelection Skip(RunSelection s, std::size_t done);

struct ExperimentRow {
  std::size_t run = 0;    // in the experiment's order
  std::size_t point = 0;  // of the grid
  SweepRow row;
};

// Runs the selected runs on the plan's threads. row(r) is called on the
// calling thread in the selection's order, each as soon as it and every
// one before it are done. Once stop() (may be empty) answers true or row()
// returns false, no more runs are begun; those in progress finish and their
// rows still come (unless the plan's abandon turns true), so the rows given
// are always the first of the selection, whole runs, with no gap. progress (may be empty) is told how many runs have
// finished. Returns the number of rows given.
std::size_t RunExperiment(const ExperimentPlan& plan, const RunSelection& runs,
                          const std::function<bool(const ExperimentRow&)>& row, const std::function<bool()>& stop = {},
                          const std::function<void(std::size_t done, std::size_t total)>& progress = {});

}  // namespace quorblet
