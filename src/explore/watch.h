// The window's run: start-up, ticks at the window's pace with a look between
// every two for a click (left on a creature: the inspector; right anywhere:
// the run panel), and the program's three ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/machine.h"
#include "platform/run_controls.h"
#include "record/gif_recorder.h"
#include "sim/world.h"

namespace quorblet {

struct WatchOptions {
  std::uint64_t seed = 0;           // the world's (one from the clock is a number like any other)
  RunControls* controls = nullptr;  // the window's pace and title; null without one
  // Records the run from its first tick, when given (opened beforehand, so
  // that a bad place stops the program before the window opens).
  std::unique_ptr<GifRecorder> recording;
  // A run that ends by itself (a full table, memory out) closes at once
  // instead of keeping its final screen until a key, a click or a close.
  bool exit_at_end = false;
};

// Makes the world of def with the options' seed, starts it and runs it
// until a key (outside a dialog), End run, a full table or memory running out. After the last two,
// with controls and without exit_at_end, the end line is printed at once and
// the screen stays (the controls told the end) until a key, a click or a
// close. Standard error gets "seed: N" first and the end line last, worded
// as the batch runner's
// ("ended: key N", "ended: full N", "ended: out of memory N PLACE"); the
// out-of-memory message goes to standard output first, after text mode.
// Returns the exit status, 0 for every end; after SIGINT or SIGTERM the run
// stops between two ticks ("ended: interrupted N") with InterruptStatus().
// A recording still going is finished with the final screen; when it cannot
// be written, "quorblet: cannot write the recording 'FILE': REASON" instead
// of the end line, and status 1.
int WatchRun(const WorldDef& def, Machine& m, WatchOptions options);

class WatchedSeam;
struct WatchedRun;
class DisplaySeam;

// WatchRun one look at a time, for a caller that must return to its own
// loop between two looks (a browser's frame clock): the constructor starts
// the run as WatchRun does, each Look is one pass of its loop (the keys, the
// pointer, and a tick unless the pace is paused; a click's dialog runs to its
// close within it), and Finish ends it as WatchRun does. WatchRun is
// `WatchLoop(def, m, options).Run()`.
class WatchLoop {
 public:
  WatchLoop(const WorldDef& def, Machine& m, WatchOptions options);
  ~WatchLoop();
  WatchLoop(const WatchLoop&) = delete;
  WatchLoop& operator=(const WatchLoop&) = delete;

  // One pass; false once the run has ended (then only Finish is left).
  bool Look();
  // Text mode, the recording finished, the end line said. With keep_end, a
  // run that ended by itself (a full table, memory out) stays in graphics
  // mode with its final screen until Hold. When the recording cannot be
  // written, no end line: the failure ("cannot write the recording 'FILE':
  // REASON", not said yet) instead.
  Result<> Finish(bool keep_end = false);
  // After a Finish that worked, the exit status: 0, or InterruptStatus()
  // after SIGINT or SIGTERM.
  int ExitStatus() const;
  // After Finish(true): with wait, the controls are told the end and the
  // final screen stays until a key, a press or a close; then text mode.
  // Nothing when no screen was kept.
  void Hold(bool wait = true);
  // Every look, then Finish (keeping the final screen when there are
  // controls and no exit_at_end) and Hold: WatchRun's whole run.
  int Run();
  // The end as the batch runner words it ("ended: full 12681"), once
  // Finish has been called (empty before, and when the recording failed).
  const std::string& end_line() const { return end_line_; }
  // The world watched now and its seed (a New run makes another).
  const World& world() const;
  // The caller may change it between two looks (a rule's change at a later
  // tick, as the page's controls make one).
  World& world();
  std::uint64_t seed() const;
  // The run as it stands: its seed (a New run's from the World dialog once
  // started), its recording, how its last look ended.
  WatchedRun& run() { return *run_; }
  // After a Look that ended by a key or End run (not by a signal, and before
  // Finish), the same run carries on from that tick as if never stopped.
  // False, and nothing changes, after any other end.
  bool GoOn();

 private:
  Machine& m_;
  std::unique_ptr<DisplaySeam> display_;
  std::unique_ptr<WatchedSeam> seam_;
  std::unique_ptr<WatchedRun> run_;
  // Names the run's seed and world on standard error and in the title.
  void Announce(const WorldDef& def);
  // Starts the new run the World dialog asked for.
  void Renew();
  bool keep_end_ = false;  // Run keeps a final screen
  int buttons_ = 0;        // as the last look saw them
  bool interrupted_ = false;
  bool ended_ = false;
  bool kept_ = false;  // Finish kept the final screen
  std::string end_line_;
};

}  // namespace quorblet
