// One seed's world run whole, its row and the summary of many: each run
// owns its world (and its screen, when drawn).
#include "run/sweep.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>

#include "run/quantile.h"
#include "sim/end_words.h"

namespace quorblet {

RunResult RunSeed(const WorldDef& def, std::uint64_t seed, std::int64_t ticks, const MakeScreen& screen,
                  std::vector<PopulationSample>* samples, const std::atomic<bool>* abandon, SweepRow* row,
                  bool every_tick) {
  World w(def, seed);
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
      if (world.time % kSampleEvery == 0) measured->push_back(world.measured);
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
  return r;
}

void WriteSweepHeader(std::FILE* out) { std::fprintf(out, "seed,end,end_tick,population,mean_strength\n"); }

bool WriteSweepRow(const SweepRow& r, std::FILE* out) {
  return std::fprintf(out, "%llu,%s,%d,%d,%.6f\n", static_cast<unsigned long long>(r.seed), EndName(r.result.outcome), r.result.end_tick,
                      r.result.population, r.result.mean_strength) > 0;
}

void WriteSweepSummary(const std::vector<SweepRow>& rows, std::size_t planned, std::FILE* out) {
  int full = 0, died = 0, ran = 0, oom = 0;
  std::vector<std::int32_t> ends;
  ends.reserve(rows.size());
  for (const SweepRow& r : rows) {
    const End e = r.result.outcome.end;
    if (e == End::Full) ++full;
    else if (e == End::OutOfMemory) ++oom;
    else if (r.result.population == 0) ++died;
    else ++ran;
    ends.push_back(r.result.end_tick);
  }
  std::sort(ends.begin(), ends.end());
  // An interrupted sweep says how far it got.
  const std::string runs = rows.size() == planned
                               ? std::to_string(rows.size()) + " runs"
                               : std::to_string(rows.size()) + " of " + std::to_string(planned) + " runs done";
  // Percentiles by nearest rank: the median of an even count is the lower of
  // the two middle runs, an end tick that some run really had.
  const double died_share = rows.empty() ? 0.0 : 100.0 * died / static_cast<double>(rows.size());
  std::fprintf(out,
               "summary: %s: %d filled the table, %d died out (%.1f%%), %d ran all ticks, "
               "%d out of memory; median end tick %d, 10th percentile %d, 90th percentile %d\n",
               runs.c_str(), full, died, died_share, ran, oom, Percentile(ends, 50), Percentile(ends, 10),
               Percentile(ends, 90));
}

}  // namespace quorblet
