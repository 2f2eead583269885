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

std::string EndLine(const Outcome& o, bool interrupted, std::int32_t tick) {
  // A run ended from the run panel ends as a key would.
  Outcome shown = o;
  if (shown.end == End::None) shown.end = End::Key;
  return "ended: " + EndWords(shown, tick, interrupted);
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

WatchLoop::WatchLoop(World& w, Machine& m, WatchOptions options)
    : w_(w),
      m_(m),
      display_(std::make_unique<DisplaySeam>(m)),
      seam_(std::make_unique<WatchedSeam>(*display_)),
      run_(std::make_unique<WatchedRun>(
          WatchedRun{w, *seam_, options.controls, options.seed, {}, std::move(options.recording)})) {
  WatchedRun& run = *run_;
  w.rng.srand(options.seed);
  run.outcome = StartUp(w, *seam_);
  // Named once the screen is up (a window that cannot open ends the program
  // first, with its own one line).
  std::fprintf(stderr, "seed: %u\n", static_cast<unsigned>(options.seed));
  std::fflush(stderr);
  // The toolkit's dialogs need the mouse driver set up; its arrow is the
  // window's cursor from the start.
  if (run.outcome.running()) mouseHI(m);
}

WatchLoop::~WatchLoop() = default;

bool WatchLoop::Look() {
  WatchedRun& run = *run_;
  WatchedSeam& seam = *seam_;
  if (ended_ || !run.outcome.running()) return false;
  if (run.controls != nullptr) run.controls->show_run(run.seed, w_.time);
  // Ctrl-C or SIGTERM stops the run between two ticks (a window closes
  // too, which ends an open dialog as Escape would).
  if (Interrupted()) {
    interrupted_ = true;
    ended_ = true;
    return false;
  }
  if (seam.kbhit()) {
    seam.getch();  // the key's value is not used
    run.outcome.end = End::Key;
    return false;
  }
  const PointerState p = m_.mouse.position();
  const int pressed = p.buttons & ~buttons_;
  buttons_ = p.buttons;
  if (pressed != 0) {
    // A dialog follows the buttons while it is open: after one, any
    // button seen down is a new press.
    if ((pressed & 1) != 0 && InspectAt(run, p.x, p.y)) {
      buttons_ = 0;
    } else if ((pressed & 2) != 0) {
      if (ShowRunPanel(run) == PanelEnd::end_run) run.outcome.end = End::Key;
      buttons_ = 0;
    }
    return run.outcome.running();  // the pace's next wait comes before the next tick
  }
  if (run.controls != nullptr && run.controls->pace().paused()) return true;
  return run.Step().running();
}

int WatchLoop::Finish() {
  WatchedRun& run = *run_;
  // A window closed by an interruption ends the run as a key would.
  const bool interrupted = interrupted_ || (run.outcome.end == End::Key && Interrupted());
  seam_->restorecrtmode();
  if (run.outcome.end == End::OutOfMemory) PrintOutOfMemory(run.outcome.place);
  if (run.recording) {
    std::string error;
    if (!run.recording->Finish(run.screen(), w_.time, &error)) {
      return CannotWrite("quorblet", Named("the recording", run.recording->path()), error);
    }
  }
  end_line_ = EndLine(run.outcome, interrupted, w_.time);
  std::fprintf(stderr, "%s\n", end_line_.c_str());
  std::fflush(stderr);
  return interrupted ? InterruptStatus() : 0;
}

int WatchRun(World& w, Machine& m, WatchOptions options) {
  WatchLoop loop(w, m, std::move(options));
  while (loop.Look()) {
  }
  return loop.Finish();
}

}  // namespace quorblet
