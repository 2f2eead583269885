// One batch run: the world started and ticked without a key, to a limit.
#pragma once

#include <cstdint>
#include <cstdio>

#include "sim/seam.h"
#include "sim/world.h"

namespace quorblet {

struct RunResult {
  Outcome outcome;           // End::None when all ticks ran
  std::int32_t end_tick = 0;  // the tick in which the run ended
  std::int32_t population = 0;  // creatures living at that moment
  double mean_strength = 0.0;   // their mean strength, summed as a sample sums it
};

// What a run does once its world has settled (no creature can live again).
enum class OnceSettled {
  RunOn,  // every tick is run: the table, the screen and the samples go on
  Stop,   // the result is known: the ticks left are counted, not run
};

// Starts the world (the generator already seeded) and runs at most ticks
// ticks. Each population sample is written to samples as a CSV row when
// samples is not null; progress, when not null, is told of every tick. With
// OnceSettled::Stop only the result is the full run's: the world is left as
// it was when it settled.
RunResult RunBatch(World& w, Seam& seam, std::int64_t ticks, std::FILE* samples,
                   void (*progress)(const World&) = nullptr,
                   OnceSettled settled = OnceSettled::RunOn);

// The table as CSV, one row a slot.
void WriteDump(const World& w, std::FILE* out);

}  // namespace quorblet
