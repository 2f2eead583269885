// The loop of a watched run. The world moves on only through Tick, as in
// the batch runner; what happens between two ticks (clicks, dialogs, pauses)
// draws nothing that it does not put back.
#include "explore/watch.h"

#include <cstdio>
#include <new>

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
#include "sim/world_text.h"
#include "toolkit/mouse.h"

namespace quorblet {

namespace {

std::string EndLine(const Outcome& o, bool interrupted, std::int32_t tick) {
  // A run ended from the run panel ends as a key would.
  Outcome shown = o;
  if (shown.end == End::None) shown.end = End::Key;
  return "ended: " + EndWords(shown, tick, interrupted);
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

WatchLoop::WatchLoop(World& w, Machine& m, WatchOptions options)
    : w_(w),
      m_(m),
      display_(std::make_unique<DisplaySeam>(m)),
      seam_(std::make_unique<WatchedSeam>(*display_)),
      run_(std::make_unique<WatchedRun>(
          WatchedRun{w, *seam_, options.controls, options.seed, {}, std::move(options.recording), {}, 0, {}})) {
  WatchedRun& run = *run_;
  w.rng.srand(options.seed);
  if (run.recording) run.recording->set_note(WorldNote(w.def, options.seed, 0, "--record"));
  run.outcome = StartUp(w, *seam_);
  // Named once the screen is up (a window that cannot open ends the program
  // first, with its own one line).
  Announce();
  // The toolkit's dialogs need the mouse driver set up; its arrow is the
  // window's cursor from the start.
  if (run.outcome.running()) mouseHI(m);
}

void WatchLoop::Announce() {
  WatchedRun& run = *run_;
  std::fprintf(stderr, "seed: %u\n", static_cast<unsigned>(run.seed));
  const bool custom = !IsDefault(w_.def);
  if (custom) std::fprintf(stderr, "world: %s\n", WorldLine(w_.def, "").c_str());
  std::fflush(stderr);
  if (run.controls != nullptr) run.controls->show_world(custom);
}

void WatchLoop::Renew() {
  WatchedRun& run = *run_;
  const WorldDef world = std::move(*run.next_world);
  run.next_world.reset();
  // A recording is of one run: it ends with the screen the old run left.
  if (run.recording) {
    std::string error;
    if (!run.recording->Finish(run.screen(), w_.time, &error)) {
      CannotWrite("quorblet", Named("the recording", run.recording->path()), error);
    }
    run.recording.reset();
  }
  // The world is made anew in place: the seam, the run and the caller hold
  // it by reference, and a world is built only from a definition and a seed.
  w_.~World();
  new (&w_) World(world, run.next_seed);
  run.seed = run.next_seed;
  run.died = {};
  if (run.controls != nullptr) run.controls->show_died_out(std::nullopt);
  seam_->PaintLayout(w_.x1, w_.y1, w_.x2, w_.y2);
  run.outcome = Seed(w_);
  Announce();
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
      const PanelEnd panel = ShowRunPanel(run);
      if (panel == PanelEnd::end_run) run.outcome.end = End::Key;
      if (panel == PanelEnd::new_run) Renew();
      if (panel == PanelEnd::out_of_memory) run.outcome = Outcome::out_of_memory(kDialogPlace);
      buttons_ = 0;
    }
    return run.outcome.running();  // the pace's next wait comes before the next tick
  }
  if (run.controls != nullptr && run.controls->pace().paused()) return true;
  return run.Step().running();
}

bool WatchLoop::GoOn() {
  if (ended_ || run_->outcome.end != End::Key) return false;
  run_->outcome.end = End::None;
  return true;
}

int WatchLoop::Finish(bool keep_end) {
  WatchedRun& run = *run_;
  // A window closed by an interruption ends the run as a key would.
  const bool interrupted = interrupted_ || (run.outcome.end == End::Key && Interrupted());
  // A run that ended by itself (not by a key, End run or a signal) may keep
  // its final screen; everything is written and said first.
  kept_ = keep_end && !interrupted && (run.outcome.end == End::Full || run.outcome.end == End::OutOfMemory);
  if (!kept_) seam_->restorecrtmode();
  if (run.outcome.end == End::OutOfMemory) PrintOutOfMemory(run.outcome.place);
  if (run.recording) {
    std::string error;
    if (!run.recording->Finish(run.screen(), w_.time, &error)) {
      Hold(false);
      return CannotWrite("quorblet", Named("the recording", run.recording->path()), error);
    }
  }
  end_line_ = EndLine(run.outcome, interrupted, w_.time);
  std::fprintf(stderr, "%s\n", end_line_.c_str());
  std::fflush(stderr);
  return interrupted ? InterruptStatus() : 0;
}

void WatchLoop::Hold(bool wait) {
  if (!kept_) return;
  kept_ = false;
  WatchedSeam& seam = *seam_;
  RunControls* controls = run_->controls;
  if (wait && controls != nullptr) {
    controls->show_end(end_line_);
    int buttons = buttons_;
    while (true) {
      if (seam.kbhit()) {
        seam.getch();
        break;
      }
      const PointerState p = m_.mouse.position();
      if ((p.buttons & ~buttons) != 0) break;
      buttons = p.buttons;
    }
  }
  seam.restorecrtmode();
}

int WatchRun(World& w, Machine& m, WatchOptions options) {
  const bool keep_end = !options.exit_at_end && options.controls != nullptr;
  WatchLoop loop(w, m, std::move(options));
  while (loop.Look()) {
  }
  const int status = loop.Finish(keep_end);
  loop.Hold();
  return status;
}

}  // namespace quorblet
