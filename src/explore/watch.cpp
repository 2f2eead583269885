// The loop of a watched run. The world moves on only through Tick, as in
// the batch runner; what happens between two ticks (clicks, dialogs, pauses)
// draws nothing that it does not put back.
#include "explore/watch.h"

#include <cstdio>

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

void PrintEnd(const Outcome& o, bool interrupted, std::int32_t tick) {
  // A run ended from the run panel ends as a key would.
  Outcome shown = o;
  if (shown.end == End::None) shown.end = End::Key;
  std::fprintf(stderr, "ended: %s\n", EndWords(shown, tick, interrupted).c_str());
  std::fflush(stderr);
}

// A left press: the inspector, when a creature's icon shows at the point.
// True when it opened.
bool InspectAt(WatchedRun& run, int x, int y) {
  const int slot = SlotOf(run.w, run.seam.log().At(x, y));
  const auto view = ViewOf(run.w, slot);
  if (!view) return false;
  const DialogTime dialog(run.controls);
  Inspect(run.seam.display(), *view);
  return true;
}

}  // namespace

int WatchRun(World& w, Machine& m, WatchOptions options) {
  DisplaySeam display(m);
  WatchedSeam seam(display);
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
        if (ShowRunPanel(run) == PanelEnd::end_run) run.outcome.end = End::Key;
        buttons = 0;
      }
      continue;  // the pace's next wait comes before the next tick
    }
    if (run.controls != nullptr && run.controls->pace().paused()) continue;
    run.Step();
  }
  // A window closed by an interruption ends the run as a key would.
  interrupted = interrupted || (run.outcome.end == End::Key && Interrupted());
  seam.restorecrtmode();
  if (run.outcome.end == End::OutOfMemory) PrintOutOfMemory(run.outcome.place);
  if (run.recording) {
    std::string error;
    if (!run.recording->Finish(run.screen(), w.time, &error)) {
      return CannotWrite("quorblet", Named("the recording", run.recording->path()), error);
    }
  }
  PrintEnd(run.outcome, interrupted, w.time);
  return interrupted ? InterruptStatus() : 0;
}

}  // namespace quorblet
