// The one way a world runs, for every front door: the single run, the sweep
// and experiment workers, Python's held world, the window's watched run and
// the page. A runner starts a world and ticks it, one tick at a time or to
// a tick, takes its population samples, and knows when it has settled.
//
//   World world(def, seed, {.measures = true});
//   Runner run(world, seam, hooks);
//   run.Start(missing);  // null, or where memory for the screen ran out
//   const RunResult r = run.Run(100000);
//
// It runs on the seam it is handed: a drawn run's screen is made (and put
// in graphics mode) by the caller, which owns the display, the keyboard and
// what is printed; the runner owns the start (or its failure), the hooks,
// the samples and their measures, and the settling.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "run/samples.h"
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
  // Each population sample kept, when not null.
  std::vector<PopulationSample>* kept = nullptr;
  // Each sample's measures kept, when not null (a world that measures).
  std::vector<SampleMeasures>* measured = nullptr;
  // Told of every tick once it has run and its sample is taken (progress
  // lines, recordings).
  std::function<void(const World&)> after_tick;
  // Asked between two ticks of Run; true ends the run there (an
  // interruption, an output that can no longer be written).
  std::function<bool()> stop;
  OnceSettled settled = OnceSettled::RunOn;
};

// A drawn run's screen, made by the caller that owns a display: the seam
// the world reports to, in graphics mode; null with *place named when
// memory for it ran out.
using MakeScreen = std::function<std::unique_ptr<Seam>(const char** place)>;

class Runner {
 public:
  Runner(World& w, Seam& seam, RunHooks hooks = {}) : w_(w), seam_(seam), hooks_(std::move(hooks)) {}

  // When the seam is of the final class S: the same ticks with the seam's
  // calls direct and a creature's drawing worked into its turn (a watched
  // run's screen). Called from the caller's own file, which includes
  // sim/tick_on.h; on any other seam the ticks stay Tick's.
  template <class S>
  void TickOnType() {
    static_assert(std::is_final_v<S> && std::is_base_of_v<Seam, S>);
    if (dynamic_cast<S*>(&seam_) == nullptr) return;
    tick_ = [](World& w, Seam& s) { return TickOn(w, static_cast<S&>(s)); };
  }

  // Starts the world: the layout, then the seeding (the world's generator
  // is seeded already: a world is made with its seed). When its screen
  // could not be made, missing names where memory ran out, and the run ends
  // there before it started.
  const Outcome& Start(const char* missing = nullptr);

  // One tick, unless the run has ended: the world's tick, then its sample
  // (and its measures) on a sample's tick, then after_tick.
  const Outcome& Step();

  // Why RunTo came back.
  enum class Stopped { AtTick, Ended, Settled };
  // Ticks until the world's tick is target or the run ends; with
  // until_settled also once the world has settled.
  Stopped RunTo(std::int64_t target, bool until_settled);

  // At most ticks ticks from here, as the batch runner runs them, with
  // stop asked between two ticks. With OnceSettled::Stop only the result is
  // the full run's: the world is left as it was when it settled.
  RunResult Run(std::int64_t ticks);

  bool ended() const { return !outcome_.running(); }
  const Outcome& outcome() const { return outcome_; }
  void set_outcome(const Outcome& o) { outcome_ = o; }
  World& world() { return w_; }
  const World& world() const { return w_; }

 private:
  // Whether the world has settled, looked for only on a sample's tick that
  // found nobody living (a world that died out settles once its youngest
  // records are past their old age, often at once, unless the selection
  // draw can set them back below it: see Settled).
  bool SettledNow() const;

  World& w_;
  Seam& seam_;
  Outcome (*tick_)(World&, Seam&) = &Tick;
  RunHooks hooks_;
  Outcome outcome_{};
};

// Starts the world and runs at most ticks ticks: Runner's Start and Run.
RunResult RunBatch(World& w, Seam& seam, std::int64_t ticks, const RunHooks& hooks);

// The same with samples written to samples (may be null) and progress (may
// be null) told of every tick.
RunResult RunBatch(World& w, Seam& seam, std::int64_t ticks, std::FILE* samples,
                   void (*progress)(const World&) = nullptr, OnceSettled settled = OnceSettled::RunOn);

}  // namespace quorblet
