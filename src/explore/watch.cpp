// The loop of a watched run. The world moves on only through Tick, as in
// the batch runner; what happens between two ticks (clicks, dialogs, pauses)
// draws nothing that it does not put back.
#include "explore/watch.h"

#include <cstdio>
#include <string>

#include "display/display_seam.h"
#include "explore/creature_view.h"
#include "explore/inspector.h"
#include "explore/run_panel.h"
#include "explore/watched_run.h"
#include "explore/watched_seam.h"
#include "output/interrupt.h"
#include "output/report.h"
#include "record/gif_recorder.h"
#include "sim/end_words.h"
#include "toolkit/mouse.h"

namespace quorblet {

namespace {

// "ended: full 12681", as the end line and the final title word it. A run
// ended from the run panel ends as a key would.
std::string EndOf(const Outcome& o, bool interrupted, std::int32_t tick) {
  Outcome shown = o;
  if (shown.end == End::None) shown.end = End::Key;
  return "ended: " + EndWords(shown, tick, interrupted);
}

// Once the run has ended by itself, the window keeps its final screen until
// a key, a press of a button or a close.
void HoldTheEnd(Machine& m, WatchedSeam& seam, RunControls& controls, const std::string& end, int buttons) {
  controls.show_end(end);
  while (true) {
    if (seam.kbhit()) {
      seam.getch();
      return;
    }
    const PointerState p = m.mouse.position();
    if ((p.buttons & ~buttons) != 0) return;
    buttons = p.buttons;
  }
}

// The place named when a dialog finds no memory to save the screen under it.
constexpr const char* kDialogPlace = "Dialog";

// A left press: the inspector, when a creature's icon shows at the point.
// True when it opened (or had no memory to: the run then ends).
bool InspectAt(WatchedRun& run, int x, int y) {
  const int slot = SlotOf(run.w, run.seam.log().At(x, y));
  const auto view = ViewOf(run.w, slot);
  if (!view) return false;
  const DialogTime dialog(run.controls);
  if (!Inspect(run.seam.display(), *view)) run.outcome = Outcome::out_of_memory(kDialogPlace);
  return true;
}

}  // namespace

int WatchRun(World& w, Machine& m, WatchOptions options) {
  DisplaySeam display(m);
  WatchedSeam seam(display);
  const bool exit_at_end = options.exit_at_end;
  WatchedRun run{w, seam, options.controls, options.seed, {}, std::move(options.recording)};
  w.rng.srand(options.seed);
  run.outcome = StartUp(w, seam);
  // Named once the screen is up (a window that cannot open ends the program
  // first, with its own one line).
  std::fprintf(stderr, "seed: %u\n", static_cast<unsigned>(options.seed));
  std::fflush(stderr);
  // The toolkit's dialogs need the mouse driver set up; its arrow is the
  // window's cursor from the start.
  if (run.outcome.running()) mouseHI(m);
  int buttons = 0;  // as the last look saw them
  bool interrupted = false;
  while (run.outcome.running()) {
    if (run.controls != nullptr) run.controls->show_run(run.seed, w.time);
    // Ctrl-C or SIGTERM stops the run between two ticks (a window closes
    // too, which ends an open dialog as Escape would).
    if (Interrupted()) {
      interrupted = true;
      break;
    }
    if (seam.kbhit()) {
      seam.getch();  // the key's value is not used
      run.outcome.end = End::Key;
      break;
    }
    const PointerState p = m.mouse.position();
    const int pressed = p.buttons & ~buttons;
    buttons = p.buttons;
    if (pressed != 0) {
      // A dialog follows the buttons while it is open: after one, any
      // button seen down is a new press.
      if ((pressed & 1) != 0 && InspectAt(run, p.x, p.y)) {
        buttons = 0;
      } else if ((pressed & 2) != 0) {
        const PanelEnd panel = ShowRunPanel(run);
        if (panel == PanelEnd::end_run) run.outcome.end = End::Key;
        if (panel == PanelEnd::out_of_memory) run.outcome = Outcome::out_of_memory(kDialogPlace);
        buttons = 0;
      }
      continue;  // the pace's next wait comes before the next tick
    }
    if (run.controls != nullptr && run.controls->pace().paused()) continue;
    run.Step();
  }
  // A window closed by an interruption ends the run as a key would.
  interrupted = interrupted || (run.outcome.end == End::Key && Interrupted());
  // A run that ended by itself (not by a key, End run or a signal) keeps
  // its window until it has been seen; everything is written and said first.
  const bool hold = !exit_at_end && !interrupted && run.controls != nullptr &&
                    (run.outcome.end == End::Full || run.outcome.end == End::OutOfMemory);
  if (!hold) seam.restorecrtmode();
  if (run.outcome.end == End::OutOfMemory) PrintOutOfMemory(run.outcome.place);
  if (run.recording) {
    std::string error;
    if (!run.recording->Finish(run.screen(), w.time, &error)) {
      if (hold) seam.restorecrtmode();
      return CannotWrite("quorblet", Named("the recording", run.recording->path()), error);
    }
  }
  const std::string end = EndOf(run.outcome, interrupted, w.time);
  std::fprintf(stderr, "%s\n", end.c_str());
  std::fflush(stderr);
  if (hold) {
    HoldTheEnd(m, seam, *run.controls, end, buttons);
    seam.restorecrtmode();
  }
  return interrupted ? InterruptStatus() : 0;
}

}  // namespace quorblet
