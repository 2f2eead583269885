// One run as it is watched: the world it owns and the runner that moves it
// on (the runner every front door uses), its seam, the machine, the window's
// controls (when there is a window) and the seed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "explore/watched_seam.h"
#include "platform/run_controls.h"
#include "record/gif_recorder.h"
#include "run/runner.h"
#include "sim/died_out.h"
#include "sim/world.h"

namespace quorblet {

struct WatchedRun {
  WatchedRun(WatchedSeam& s, RunControls* c, std::uint64_t first_seed, std::unique_ptr<GifRecorder> r)
      : seam(s), controls(c), seed(first_seed), recording(std::move(r)) {}

  WatchedSeam& seam;
  RunControls* controls = nullptr;  // null without a window
  std::uint64_t seed = 0;
  // The run as watched, a frame every few ticks of the world, when it is
  // being recorded; its frames are the world's screens, never a dialog.
  std::unique_ptr<GifRecorder> recording;
  // A new run asked for (the World dialog's New run): its world and seed.
  std::optional<WorldDef> next_world;
  std::uint64_t next_seed = 0;
  // The tick the last creature dies in is said on standard error and in
  // the title, each time (a world may live again, and the title then says
  // so); the run goes on, as the rules say.
  DiedOutWatch died{};

  Machine& machine() { return seam.machine(); }
  const Screen& screen() { return machine().gfx.screen(); }

  // The world watched; made only by Begin.
  World& w() { return *world_; }
  // How the last tick (or the start) ended: the runner's.
  const Outcome& outcome() const { return runner_->outcome(); }
  // Ends the run between two ticks (a key, End run, a dialog without
  // memory), or lets it go on again (an Outcome that runs).
  void set_outcome(const Outcome& o) { runner_->set_outcome(o); }

  // The world of def with its seed made, and started on the screen (in
  // graphics mode already): its layout painted, its population seeded. A
  // world watched before is released first. When the screen could not be
  // put in graphics mode, missing names where memory ran out, and the run
  // has ended before it started.
  const Outcome& Begin(const WorldDef& def, std::uint64_t s, const char* missing = nullptr);

  // One tick of the world; its drawings start the draw log afresh. The
  // tick the last creature dies in is said on standard error and in the
  // title.
  const Outcome& Step();
  // Looks whether the world died out or lives again, and says so: after
  // every tick, and once at the start (a world seeded with nobody living
  // died out at tick 0).
  void Watch();

 private:
  std::unique_ptr<World> world_;
  std::unique_ptr<Runner> runner_;
};

}  // namespace quorblet
