// Seed sweeps: many whole, independent worlds, one per seed, on all cores.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "run/run.h"
#include "run/samples.h"

namespace quorblet {

struct SweepRow {
  int seed = 0;
  RunResult result;
  // The population samples the run took, when the plan keeps them (a run
  // stopped once settled took only those up to then: see WorldSamples).
  std::vector<PopulationSample> samples;
};

// The world of def for one seed, drawn on a screen of its own or not drawn
// at all.
// The result is that of the whole run; a world that settles (died out, with
// no creature left that could breed) is not run through its last ticks.
// The samples it takes go to samples when not null. When abandon is given
// and turns true, the run stops at the end of its tick (result.stopped).
RunResult RunSeed(const WorldDef& def, std::uint16_t seed, std::int64_t ticks, bool draw,
                  std::vector<PopulationSample>* samples = nullptr,
                  const std::atomic<bool>* abandon = nullptr);

struct SweepPlan {
  WorldDef world;  // every seed's world
  std::vector<std::uint16_t> seeds;  // in the order the rows come out
  std::int64_t ticks = 100000;
  bool draw = false;
  int jobs = 0;  // 0: all cores
  bool samples = false;  // each row brings its run's samples (dropped once given)
};

// Runs the plan's seeds on its threads. Rows come back in the plan's order
// whatever the threads: row(r) is called on the calling thread as soon as
// that seed's run and every one before it are done. Once stop() (may be
// empty) answers true or row() returns false, no more seeds are handed out;
// the runs in progress finish and their rows still come, so the rows given
// are always the first ones of the plan, with no gap. progress (may be
// empty) is told how many runs have finished. Returns the number of rows given.
std::size_t RunSweep(const SweepPlan& plan, const std::function<bool(const SweepRow&)>& row,
                     const std::function<bool()>& stop = {},
                     const std::function<void(std::size_t done, std::size_t total)>& progress = {});

// "ticks", "full" or "oom".
const char* EndName(const Outcome& o);

void WriteSweepHeader(std::FILE* out);
// One row; false when it could not be written.
bool WriteSweepRow(const SweepRow& row, std::FILE* out);
// One line: how many of the planned runs were done, how many filled the
// table, died out (and their share), ran all ticks, ran out of memory, and
// the median, 10th and 90th percentile of the end tick.
void WriteSweepSummary(const std::vector<SweepRow>& rows, std::size_t planned, std::FILE* out);

}  // namespace quorblet
