// The run panel: a dialog right of the arena with the run's seed, tick,
// population and mean strength; the pace; "Record"; a file name and "Save
// screen"; "Step", "Resume" (the default button) and "End run".
#pragma once

#include <string>
#include <vector>

#include "explore/dialog_box.h"
#include "explore/watched_run.h"
#include "words/result.h"

namespace quorblet {

// 207 pixels wide, from the arena's frame (which ends at 431) past the
// grey to the screen's right edge.
inline constexpr DialogBox kRunPanelBox{432, 8, 207, 352};

// The paces offered, in order; the run's own pace is added after them when
// it is none of these.
std::vector<Pace> PanelPaces(Pace current);

enum class PanelEnd {
  resume,         // Resume (the chosen pace applies) or Escape (nothing changes)
  end_run,        // End run: the run ends as a key ends it
  ended,          // a Step ended the run (the table full, or memory out)
  new_run,        // the World dialog's New run: the run's next_world and next_seed
  out_of_memory,  // no memory to show the panel: the run ends as memory out
};

// Shows the panel until it is closed. Step runs one tick of the world with
// the panel away, then shows it again; Save screen writes the screen as it
// is under the panel and shows it again saying where, or why not. Record,
// checked, starts a recording quorblet-SEED-TICK.gif from this tick;
// cleared, it finishes the one going. Every button but Escape applies it;
// the panel's message says so as soon as the box changes, and where the
// recording went once a button has finished it.
PanelEnd ShowRunPanel(WatchedRun& run);

// Record checked (on) or cleared: starts a recording quorblet-SEED-TICK.gif
// from this tick, or finishes the one going. Says what became of it
// ("Recording PATH", "Recorded PATH"; empty when there was nothing to do),
// or fails with why not ("Not recording: WHY", "Not recorded: WHY").
Result<std::string> SetRecording(WatchedRun& run, bool on);

}  // namespace quorblet
