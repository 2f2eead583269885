// One seed's world run whole and its row: each run owns its world (and its
// screen, when drawn).
#include "run/sweep.h"

#include <atomic>
#include <memory>
#include <string>

#include "sim/end_words.h"

namespace quorblet {

RunResult RunSeed(const WorldDef& def, std::uint64_t seed, std::int64_t ticks, const MakeScreen& screen,
                  std::vector<PopulationSample>* samples, const std::atomic<bool>* abandon, SweepRow* row,
                  bool every_tick, std::int32_t sample_every, std::vector<PedigreeRow>* pedigree) {
  World w(def, seed);
  w.sample_every = sample_every;
  if (pedigree) w.lineage = std::make_unique<Lineage>(w.def.capacity);
  w.measuring = row != nullptr;
  w.measure_ticks = row != nullptr && every_tick;
  RunHooks hooks;
  hooks.settled = OnceSettled::Stop;
  hooks.kept = samples;
  if (abandon) hooks.stop = [abandon] { return abandon->load(std::memory_order_relaxed); };
  std::vector<SampleMeasures>* measured = row && samples ? &row->measured : nullptr;
  if (measured) {
    measured->clear();
    // Each sample's measures beside it, taken after its tick as the sample is.
    hooks.after_tick = [measured](const World& world) {
      if (world.time % world.sample_every == 0) measured->push_back(world.measured);
    };
  }
  NoSeam unseen;
  std::unique_ptr<Seam> drawn;
  const char* place = nullptr;
  if (screen) drawn = screen(&place);
  Runner run(w, drawn ? *drawn : static_cast<Seam&>(unseen), hooks);
  if (screen && !drawn) {
    run.Fail(Outcome::out_of_memory(place));
  } else {
    run.Start();
  }
  const RunResult r = run.Run(ticks);
  if (row) row->measures = MeasureEnd(w);
  if (pedigree) *pedigree = w.lineage->Take();
  return r;
}

void WriteSweepHeader(std::FILE* out) { std::fprintf(out, "seed,end,end_tick,population,mean_strength\n"); }

bool WriteSweepRow(const SweepRow& r, std::FILE* out) {
  return std::fprintf(out, "%llu,%s,%d,%d,%.6f\n", static_cast<unsigned long long>(r.seed), EndName(r.result.outcome), r.result.end_tick,
                      r.result.population, r.result.mean_strength) > 0;
}

}  // namespace quorblet
