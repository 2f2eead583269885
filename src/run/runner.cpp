// The runner's ticks, samples and settling.
#include "run/runner.h"

namespace quorblet {

// Starts a world, ticks it and reports how it ended. Start sets the outcome that Step replaces and
// ended reads, so it comes first; RunTo and Run both tick through Step, so samples and after_tick
// work alike in either, but only Run asks the stop hook.
const Outcome& Runner::Start(const char* missing) {
  outcome_ = missing ? Outcome::out_of_memory(missing) : StartUp(w_, seam_);
  return outcome_;
}

const Outcome& Runner::Step() {
  if (ended()) return outcome_;
  outcome_ = tick_(w_, seam_);
  if (w_.time % w_.sample_every == 0) {
    const PopulationSample s = SampleOf(w_);
    if (hooks_.samples) WriteSampleRow(s, hooks_.samples);
    if (hooks_.kept) hooks_.kept->push_back(s);
    // Pushed once a sample, so an index here matches the same index in kept.
    if (hooks_.measured) hooks_.measured->push_back(w_.measured);
  }
  if (hooks_.after_tick) hooks_.after_tick(w_);
  return outcome_;
}

bool Runner::SettledNow() const { return w_.time % kSampleEvery == 0 && w_.Pop == 0 && Settled(w_); }

Runner::Stopped Runner::RunTo(std::int64_t target, bool until_settled) {
  while (!ended() && w_.time < target) {
    Step();
    if (ended()) break;
    if (until_settled && SettledNow()) return Stopped::Settled;
  }
  return ended() ? Stopped::Ended : Stopped::AtTick;
}

RunResult Runner::Run(std::int64_t ticks) {
  RunResult r;
  std::int64_t left = 0;  // ticks counted but not run
  for (std::int64_t t = 0; t < ticks && !ended(); ++t) {
    Step();
    if (hooks_.settled == OnceSettled::Stop && !ended() && SettledNow()) {
      // Of 1000 ticks from tick 0, settling at t = 149 leaves 850, and end_tick is still 150 + 850
      // = 1000.
      left = ticks - t - 1;
      break;
    }
    // Not asked after the last tick, so a run that reached its limit is not marked stopped.
    if (hooks_.stop && !ended() && t + 1 < ticks && hooks_.stop()) {
      r.stopped = true;
      break;
    }
  }
  r.outcome = outcome_;
  r.end_tick = static_cast<std::int32_t>(w_.time + left);
  Sample(w_, r.population, r.mean_strength);
  return r;
}

RunResult RunBatch(World& w, Seam& seam, std::int64_t ticks, const RunHooks& hooks) {
  Runner run(w, seam, hooks);
  run.Start();
  return run.Run(ticks);
}

RunResult RunBatch(World& w, Seam& seam, std::int64_t ticks, std::FILE* samples, void (*progress)(const World&),
                   OnceSettled settled) {
  RunHooks hooks;
  hooks.samples = samples;
  if (progress) hooks.after_tick = progress;
  hooks.settled = settled;
  return RunBatch(w, seam, ticks, hooks);
}

}  // namespace quorblet
