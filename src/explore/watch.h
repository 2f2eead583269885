// The window's run: start-up, ticks at the window's pace with a look between
// every two for a click (left on a creature: the inspector; right anywhere:
// the run panel), and the program's three ends.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/machine.h"
#include "platform/run_controls.h"
#include "record/gif_recorder.h"
#include "sim/world.h"

namespace quorblet {

struct WatchOptions {
  std::uint16_t seed = 0;
  RunControls* controls = nullptr;  // the window's pace and title; null without one
  // Records the run from its first tick, when given (opened beforehand, so
  // that a bad place stops the program before the window opens).
  std::unique_ptr<GifRecorder> recording;
  // A run that ends by itself (a full table, memory out) closes at once
  // instead of keeping its final screen until a key, a click or a close.
  bool exit_at_end = false;
};

// Seeds the world's generator, starts it and runs it until a key (outside a
// dialog), End run, a full table or memory running out. After the last two,
// with controls and without exit_at_end, the end line is printed at once and
// the screen stays (the controls told the end) until a key, a click or a
// close. Standard error gets
// "seed: N" first and the end line last, worded as the batch runner's
// ("ended: key N", "ended: full N", "ended: out of memory N PLACE"); the
// out-of-memory message goes to standard output first, after text mode.
// Returns the exit status, 0 for every end; after SIGINT or SIGTERM the run
// stops between two ticks ("ended: interrupted N") with InterruptStatus().
// A recording still going is finished with the final screen; when it cannot
// be written, "quorblet: cannot write the recording 'FILE': REASON" instead
// of the end line, and status 1.
int WatchRun(World& w, Machine& m, WatchOptions options);

}  // namespace quorblet
