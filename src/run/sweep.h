// A sweep's runs: one whole, independent world for one seed, and its row
// (written as run/csv_schema.h writes it). Many of them run on all cores as
// an experiment's (run/experiment.h), whose grid may be one point.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "run/runner.h"
#include "run/samples.h"
#include "sim/lineage.h"

namespace quorblet {

struct SweepRow {
  std::uint64_t seed = 0;
  RunResult result;
  // The population samples the run took, when the plan keeps them (a run
  // stopped once settled took only those up to then: see WorldSamples).
  std::vector<PopulationSample> samples;
  // With measures: each sample's (beside samples, when kept) and the run's.
  std::vector<SampleMeasures> measured;
  RowMeasures measures;
  // Its pedigree, when the plan keeps it.
  std::vector<PedigreeRow> pedigree;
};

// One seed's run: its world, seed and ticks, its screen, and what it keeps.
struct SeedRun {
  WorldDef def{};
  std::uint64_t seed = 0;
  std::int64_t ticks = 0;
  // Makes the run's own screen to draw it on; empty: the run is not drawn.
  MakeScreen screen{};
  // The samples it takes go here when not null.
  std::vector<PopulationSample>* samples = nullptr;
  // When given and turned true, the run stops at the end of its tick
  // (result.stopped).
  const std::atomic<bool>* abandon = nullptr;
  // With measures (not null) the world measures as it goes: the run's
  // measures go to row->measures, and with samples each sample's to
  // row->measured.
  SweepRow* row = nullptr;
  // With measures, the living are counted at every tick too, for died_out
  // and peak_population (a walk of the table a tick).
  bool every_tick = true;
  // The samples (and their measures) are taken every sample_every ticks.
  std::int32_t sample_every = kSampleEvery;
  // When not null the world keeps its lineage, and its rows go here.
  std::vector<PedigreeRow>* pedigree = nullptr;
};

// The run whole: its result is that of the whole run; a world that settles
// (died out, with no creature left that could breed) is not run through its
// last ticks.
RunResult RunSeed(const SeedRun& run);

}  // namespace quorblet
