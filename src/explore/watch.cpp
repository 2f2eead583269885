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
#include "sim/world_text.h"
#include "toolkit/mouse.h"

namespace quorblet {

namespace {

// A run ended from the run panel ends as a key would.
Outcome Shown(const Outcome& o) {
  Outcome shown = o;
  if (shown.end == End::None) shown.end = End::Key;
  return shown;
}

// The place named when a dialog finds no memory to save the screen under it.
constexpr const char* kDialogPlace = "Dialog";

// A left press: the inspector, when a creature's icon shows at the point.
// True when it opened (or had no memory to: the run then ends).
bool InspectAt(WatchedRun& run, int x, int y) {
  const int slot = SlotOf(run.w(), run.seam.log().At(x, y));
  const auto view = ViewOf(run.w(), slot);
  if (!view) return false;
  const DialogTime dialog(run.controls);
  if (!Inspect(run.seam.display(), *view)) run.set_outcome(Outcome::out_of_memory(kDialogPlace));
  return true;
}

}  // namespace

WatchLoop::WatchLoop(const WorldDef& def, Machine& m, WatchOptions options)
    : m_(m),
      display_(std::make_unique<DisplaySeam>(m)),
      seam_(std::make_unique<WatchedSeam>(*display_)),
      run_(std::make_unique<WatchedRun>(*seam_, options.controls, options.seed, std::move(options.recording))),
      keep_end_(!options.exit_at_end && options.controls != nullptr) {
  WatchedRun& run = *run_;
  if (run.recording) run.recording->set_note(WorldNote(def, options.seed, 0, "--record"));
  const char* missing = nullptr;
  display_->GraphicsInit(&missing);
  run.Begin(def, options.seed, missing);
  // Named once the screen is up (a window that cannot open ends the program
  // first, with its own one line).
  Announce(def);
  if (run.outcome().running()) run.Watch();
  // The toolkit's dialogs need the mouse driver set up; its arrow is the
  // window's cursor from the start.
  if (run.outcome().running()) mouseHI(m);
}

const World& WatchLoop::world() const { return run_->w(); }

World& WatchLoop::world() { return run_->w(); }

std::uint64_t WatchLoop::seed() const { return run_->seed; }

void WatchLoop::Announce(const WorldDef& def) {
  WatchedRun& run = *run_;
  std::fprintf(stderr, "%s\n", SeedLine(run.seed).c_str());
  const bool custom = !IsDefault(def);
  if (custom) std::fprintf(stderr, "%s\n", WorldLine(def).c_str());
  std::fflush(stderr);
  if (run.controls != nullptr) run.controls->show_world(custom);
}

void WatchLoop::Renew() {
  WatchedRun& run = *run_;
  const WorldDef world = std::move(*run.next_world);
  run.next_world.reset();
  // A recording is of one run: it ends with the screen the old run left.
  if (run.recording) {
    if (const Result<> done = run.recording->Finish(run.screen(), run.w().time); !done) {
      Tell("quorblet", CannotWrite(Named("the recording", run.recording->path()), done.failure().line));
    }
    run.recording.reset();
  }
  run.died = {};
  if (run.controls != nullptr) run.controls->show_died_out(std::nullopt);
  run.Begin(world, run.next_seed);
  Announce(world);
  if (run.outcome().running()) run.Watch();
}

WatchLoop::~WatchLoop() = default;

bool WatchLoop::Look() {
  WatchedRun& run = *run_;
  if (ended_ || !run.outcome().running()) return false;
  if (run.controls != nullptr) run.controls->show_run(run.seed, run.w().time);
  // Ctrl-C or SIGTERM stops the run between two ticks (a window closes
  // too, which ends an open dialog as Escape would).
  if (Interrupted()) {
    interrupted_ = true;
    ended_ = true;
    return false;
  }
  if (m_.kbhit()) {
    m_.getch();  // the key's value is not used
    run.set_outcome(Outcome{End::Key});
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
      if (panel == PanelEnd::end_run) run.set_outcome(Outcome{End::Key});
      if (panel == PanelEnd::new_run) Renew();
      if (panel == PanelEnd::out_of_memory) run.set_outcome(Outcome::out_of_memory(kDialogPlace));
      buttons_ = 0;
    }
    return run.outcome().running();  // the pace's next wait comes before the next tick
  }
  if (run.controls != nullptr && run.controls->pace().paused()) return true;
  return run.Step().running();
}

bool WatchLoop::GoOn() {
  if (ended_ || run_->outcome().end != End::Key) return false;
  run_->set_outcome(Outcome{});
  return true;
}

Result<> WatchLoop::Finish(bool keep_end) {
  WatchedRun& run = *run_;
  // A window closed by an interruption ends the run as a key would.
  const bool interrupted = interrupted_ || (run.outcome().end == End::Key && Interrupted());
  interrupted_ = interrupted;
  // A run that ended by itself (not by a key, End run or a signal) may keep
  // its final screen; everything is written and said first.
  const Outcome& end = run.outcome();
  kept_ = keep_end && !interrupted && (end.end == End::Full || end.end == End::OutOfMemory);
  if (!kept_) m_.gfx.restorecrtmode();
  if (end.end == End::OutOfMemory) {
    std::fputs(OutOfMemoryLines(end.place).c_str(), stdout);
    std::fflush(stdout);
  }
  const std::int32_t tick = run.w().time;
  if (run.recording) {
    if (const Result<> done = run.recording->Finish(run.screen(), tick); !done) {
      Hold(false);
      return CannotWrite(Named("the recording", run.recording->path()), done.failure().line);
    }
  }
  end_line_ = EndLine(Shown(end), tick, interrupted);
  std::fprintf(stderr, "%s\n", end_line_.c_str());
  std::fflush(stderr);
  return {};
}

int WatchLoop::ExitStatus() const { return interrupted_ ? InterruptStatus() : ExitCode(Status::done); }

void WatchLoop::Hold(bool wait) {
  if (!kept_) return;
  kept_ = false;
  RunControls* controls = run_->controls;
  if (wait && controls != nullptr) {
    controls->show_end(end_line_);
    int buttons = buttons_;
    while (true) {
      if (m_.kbhit()) {
        m_.getch();
        break;
      }
      const PointerState p = m_.mouse.position();
      if ((p.buttons & ~buttons) != 0) break;
      buttons = p.buttons;
    }
  }
  m_.gfx.restorecrtmode();
}

int WatchLoop::Run() {
  while (Look()) {
  }
  const Result<> finished = Finish(keep_end_);
  Hold();
  if (!finished) return Tell("quorblet", finished.failure());
  return ExitStatus();
}

int WatchRun(const WorldDef& def, Machine& m, WatchOptions options) {
  return WatchLoop(def, m, std::move(options)).Run();
}

}  // namespace quorblet
