// One batch run: the world started and ticked without a key, to a limit.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

#include "sim/seam.h"
#include "sim/world.h"

namespace quorblet {

struct RunResult {
  Outcome outcome;              // End::None when all ticks ran (or the run was stopped)
  std::int32_t end_tick = 0;    // the tick in which the run ended
  std::int32_t population = 0;  // creatures living at that moment
  double mean_strength = 0.0;   // their mean strength, summed as a sample sums it
  bool stopped = false;         // stop() ended the run before its limit
};

// What a run does once its world has settled (no creature can live again).
enum class OnceSettled {
  RunOn,  // every tick is run: the table, the screen and the samples go on
  Stop,   // the result is known: the ticks left are counted, not run
};

// What a run does besides ticking.
struct RunHooks {
  // Each population sample as a CSV row, when not null.
  std::FILE* samples = nullptr;
  // Told of every tick once it has run (progress lines, recordings).
  std::function<void(const World&)> after_tick;
  // Asked after every tick; true ends the run there (an interruption, an
  // output that can no longer be written).
  std::function<bool()> stop;
  OnceSettled settled = OnceSettled::RunOn;
};

// Starts the world (the generator already seeded) and runs at most ticks
// ticks. With OnceSettled::Stop only the result is the full run's: the
// world is left as it was when it settled.
RunResult RunBatch(World& w, Seam& seam, std::int64_t ticks, const RunHooks& hooks);

// The same with samples written to samples (may be null) and progress (may
// be null) told of every tick.
RunResult RunBatch(World& w, Seam& seam, std::int64_t ticks, std::FILE* samples,
                   void (*progress)(const World&) = nullptr,
                   OnceSettled settled = OnceSettled::RunOn);

// The table as CSV, one row a slot.
void WriteDump(const World& w, std::FILE* out);

}  // namespace quorblet
