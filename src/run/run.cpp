// The batch run loop and the table dump.
#include "run/run.h"

namespace quorblet {

RunResult RunBatch(World& w, Seam& seam, std::int64_t ticks, std::FILE* samples,
                   void (*progress)(const World&), OnceSettled settled) {
  RunHooks hooks;
  hooks.samples = samples;
  if (progress) hooks.after_tick = progress;
  hooks.settled = settled;
  return RunBatch(w, seam, ticks, hooks);
}

RunResult RunBatch(World& w, Seam& seam, std::int64_t ticks, const RunHooks& hooks) {
  std::FILE* const samples = hooks.samples;
  const OnceSettled settled = hooks.settled;
  RunResult r;
  r.outcome = StartUp(w, seam);
  std::int64_t left = 0;  // ticks counted but not run
  for (std::int64_t t = 0; t < ticks && r.outcome.running(); ++t) {
    r.outcome = Tick(w, seam);
    if (samples && w.time % 75 == 0) std::fprintf(samples, "%d,%d,%.6f\n", w.time, w.Pop, w.MStr);
    if (hooks.after_tick) hooks.after_tick(w);
    // Looked for only where a sample has found nobody living, which settling
    // needs; a world that died out settles once its youngest records are
    // past their old age, often at once.
    if (settled == OnceSettled::Stop && w.time % 75 == 0 && w.Pop == 0 && r.outcome.running() &&
        Settled(w)) {
      left = ticks - t - 1;
      break;
    }
    if (hooks.stop && r.outcome.running() && t + 1 < ticks && hooks.stop()) {
      r.stopped = true;
      break;
    }
  }
  r.end_tick = static_cast<std::int32_t>(w.time + left);
  Sample(w, r.population, r.mean_strength);
  return r;
}

void WriteDump(const World& w, std::FILE* out) {
  std::fprintf(out,
               "slot,sex,strength,age,pregnant,x,y,direction,mom_strength,mom_sex,dad_strength,"
               "dad_sex\n");
  for (int i = 0; i < w.G; ++i) {
    const _animal& a = *w.Greeks[i];
    std::fprintf(out, "%d,%d,%.17g,%d,%d,%.17g,%.17g,%.17g,%.17g,%d,%.17g,%d\n", i, a.sex,
                 a.strength, a.age, a.pregnant, a.x, a.y, a.direction, a.Mom->Strength, a.Mom->Sex,
                 a.Dad->Strength, a.Dad->Sex);
  }
}

}  // namespace quorblet
