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

// The world of def for one seed, drawn on a screen of its own that screen
// makes, or not drawn at all when screen is empty.
// The result is that of the whole run; a world that settles (died out, with
// no creature left that could breed) is not run through its last ticks.
// The samples it takes go to samples when not null. When abandon is given
// and turns true, the run stops at the end of its tick (result.stopped).
// With measures (row not null) the world measures as it goes: the run's
// measures go to row->measures, and with samples each sample's to
// row->measured; every_tick: the living are counted at every tick too, for
// died_out and peak_population (a walk of the table a tick). The samples
// (and their measures) are taken every sample_every ticks. With pedigree
// not null the world keeps its lineage, and its rows go there.
RunResult RunSeed(const WorldDef& def, std::uint64_t seed, std::int64_t ticks, const MakeScreen& screen,
                  std::vector<PopulationSample>* samples = nullptr,
                  const std::atomic<bool>* abandon = nullptr, SweepRow* row = nullptr, bool every_tick = true,
                  std::int32_t sample_every = kSampleEvery, std::vector<PedigreeRow>* pedigree = nullptr);

}  // namespace quorblet
