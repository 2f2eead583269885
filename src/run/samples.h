// A world's population samples, as its single run prints them: one every 75
// ticks (or the run's sample cadence), the tick, the creatures living and
// their mean strength.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

#include "sim/world.h"

namespace quorblet {

struct PopulationSample {
  std::int32_t tick = 0;
  std::int32_t population = 0;
  double mean_strength = 0.0;
};

// The sample of the tick the world has just run (one whose tick is a
// multiple of its sample_every): every sample a run keeps or prints is taken
// here.
PopulationSample SampleOf(const World& w);

// A single run's sample row, as csv_schema.h writes it.
void WriteSampleRow(const PopulationSample& s, std::FILE* out);

// The samples of one whole run. A run stopped once its world had settled
// took only some of them; the others, up to its end tick, are known: nobody
// living, mean strength 0.
struct WorldSamples {
  std::span<const PopulationSample> taken;  // in tick order
  std::int32_t end_tick = 0;                // the whole run's end tick
  std::int32_t every = kSampleEvery;        // ticks from one sample to the next

  // Calls f(const PopulationSample&) for every sample of the whole run, in
  // tick order: those taken, then those of the ticks counted but not run.
  template <class F>
  void ForEach(F&& f) const {
    for (const PopulationSample& s : taken) f(s);
    const std::int32_t after = taken.empty() ? 0 : taken.back().tick;
    for (std::int64_t t = (after / every + 1) * std::int64_t{every}; t <= end_tick; t += every) {
      f(PopulationSample{static_cast<std::int32_t>(t), 0, 0.0});
    }
  }

  // The tick from which the world stayed empty: the first sample that found
  // nobody living after the last that found somebody (a world may die out
  // and live again); the end tick when none did.
  std::int32_t EmptyForGood() const {
    std::int32_t first_empty = -1;
    for (const PopulationSample& s : taken) {
      if (s.population > 0) {
        first_empty = -1;
      } else if (first_empty < 0) {
        first_empty = s.tick;
      }
    }
    if (first_empty >= 0) return first_empty;
    const std::int32_t after = taken.empty() ? 0 : taken.back().tick;
    const std::int64_t next = (after / every + 1) * std::int64_t{every};
    return next <= end_tick ? static_cast<std::int32_t>(next) : end_tick;
  }
};

}  // namespace quorblet
