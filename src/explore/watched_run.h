// One run as it is watched: the world and its seam, the machine, the
// window's controls (when there is a window) and the seed, and the one way
// the world moves on, the tick the batch runner runs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "explore/watched_seam.h"
#include "platform/run_controls.h"
#include "record/gif_recorder.h"
#include "sim/died_out.h"
#include "sim/world.h"

namespace quorblet {

struct WatchedRun {
  World& w;
  WatchedSeam& seam;
  RunControls* controls = nullptr;  // null without a window
  std::uint16_t seed = 0;
  Outcome outcome{};  // how the last tick (or the start) ended
  // The run as watched, a frame every few ticks of the world, when it is
  // being recorded; its frames are the world's screens, never a dialog.
  std::unique_ptr<GifRecorder> recording;
  // A new run asked for (the World dialog's New run): its world and seed.
  std::optional<WorldDef> next_world;
  std::uint16_t next_seed = 0;
  // The tick the last creature dies in is said on standard error and in
  // the title; the run goes on, as the rules say.
  DiedOutWatch died{};

  Machine& machine() { return seam.machine(); }
  const Screen& screen() { return machine().gfx.screen(); }

  // One tick of the world; its drawings start the draw log afresh.
  Outcome Step() {
    seam.log().Clear();
    outcome = Tick(w, seam);
    if (recording) recording->AfterTick(screen(), w.time);
    const LifeChange change = died.AfterTick(w);
    if (change == LifeChange::died_out) {
      std::fprintf(stderr, "died out at tick %d\n", w.time);
      std::fflush(stderr);
    }
    if (change != LifeChange::none && controls != nullptr) {
      controls->show_died_out(change == LifeChange::died_out ? std::optional<std::int32_t>(w.time) : std::nullopt);
    }
    return outcome;
  }
};

}  // namespace quorblet
