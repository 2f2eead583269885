// Seed sweeps: many whole, independent worlds, one per seed, on all cores.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "batch/run.h"

namespace quorblet {

struct SweepRow {
  int seed = 0;
  RunResult result;
};

// One world for one seed, drawn on a screen of its own or not drawn at all.
// The result is that of the whole run; a world that settles (died out, with
// no creature left that could breed) is not run through its last ticks.
RunResult RunSeed(std::uint16_t seed, std::int64_t ticks, bool draw);

// Runs seeds first..last on jobs threads; rows come back in seed order
// whatever the threads. progress (may be null) is called from the calling
// thread with the number of finished runs as they finish.
std::vector<SweepRow> RunSweep(int first, int last, std::int64_t ticks, bool draw, int jobs,
                               void (*progress)(int done, int total));

// "ticks", "full" or "oom".
const char* EndName(const Outcome& o);

void WriteSweepCsv(const std::vector<SweepRow>& rows, std::FILE* out);
// One line: how many filled the table, died out, ran all ticks, ran out of
// memory, and the median end tick.
void WriteSweepSummary(const std::vector<SweepRow>& rows, std::FILE* out);

}  // namespace quorblet
