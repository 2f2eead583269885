// The page's run, frame by frame: looks of the watched run while the pace
// has ticks for the frame, the run's stop or end, and the frames resting
// while there is nothing to do.
#include "web/page_program.h"

#include <emscripten.h>

#include <string>

#include "explore/watched_run.h"
#include "output/report.h"
#include "platform/screen.h"
#include "sim/end_words.h"
#include "web/address.h"

extern "C" {
// From the page's script (page_library.js, compare_library.js).
void quorblet_page_set_address(const char* query);
void quorblet_page_put_second(const std::uint32_t* rgba);
}

namespace quorblet {

namespace {

// The run stopped (a key, End run) or ended by itself: the page says how.
void Stop(WebProgram& p) {
  const Outcome outcome = p.loop->run().outcome();
  if (outcome.end == End::Key) {
    // Kept as it is, so that Go on carries the same run on.
    p.state = RunState::stopped;
    p.end = EndOf(outcome, p.world().time, EndLine(outcome, p.world().time));
  } else {
    const Result<> finished = p.loop->Finish();  // fails when the recording cannot be written
    p.state = RunState::finished;
    if (!finished) Tell("quorblet", finished.failure());
    p.end = EndOf(outcome, p.world().time,
                  finished ? p.loop->end_line() : StatusEndLine(ExitCode(finished.failure().status)), !finished);
  }
  p.backend.set_end(p.end->line);
}

// The address names the run shown: after the World dialog's New run, its seed
// and world.
void FollowSeed(WebProgram& p) {
  const std::uint64_t seed = SeedOf(p);
  if (seed == p.address_seed) return;
  p.address_seed = seed;
  quorblet_page_set_address(PageQuery(p, std::nullopt).c_str());
}

// The longest a frame's ticks go on without a look at the clock.
constexpr double kClockGapMs = 0.25;
constexpr std::int32_t kClockGapTicks = 16;

void Rest(WebProgram& p) {
  p.idle = true;
  emscripten_pause_main_loop();
}

}  // namespace

std::uint64_t SeedOf(WebProgram& p) { return p.loop->run().seed; }

std::string ReplayQuery(std::uint64_t seed, const WorldDef& def, std::optional<std::int32_t> until) {
  std::string q = "seed=" + std::to_string(seed);
  for (const std::string& setting : Settings(def)) {
    const std::size_t eq = setting.find('=');
    q += QueryItem(setting.substr(0, eq), setting.substr(eq + 1));
  }
  if (until) q += "&until=" + std::to_string(*until);
  return q;
}

std::string PageQuery(WebProgram& p, std::optional<std::int32_t> until) {
  std::string q = ReplayQuery(SeedOf(p), DefinitionOf(p.world()), until);
  if (!p.second_def) return q;
  q += "&compare=1";
  for (const std::string& setting : Settings(*p.second_def)) {
    const std::size_t eq = setting.find('=');
    q += QueryItem("b." + setting.substr(0, eq), setting.substr(eq + 1));
  }
  return q;
}

std::int64_t RunKey(WebProgram& p) { return (p.runs << 24) + p.loop->run().seam.starts(); }

void FollowSecond(WebProgram& p) {
  if (!p.second_def) {
    p.second.reset();
    return;
  }
  bool changed = false;
  if (!p.second || p.second_of != RunKey(p)) {
    p.second = std::make_unique<SecondWorld>(*p.second_def, SeedOf(p));
    p.second_of = RunKey(p);
    changed = true;
  }
  changed = p.second->RunTo(p.world().time) || changed;
  if (!changed) return;
  const Screen& screen = p.second->screen();
  p.second_rgba.resize(screen.pixel.size());
  for (std::size_t i = 0; i < screen.pixel.size(); ++i) {
    const Rgb c = kVgaPalette[screen.pixel[i] & 15];
    p.second_rgba[i] = c.r | (c.g << 8) | (c.b << 16) | 0xff000000u;  // RGBA in memory
  }
  quorblet_page_put_second(p.second_rgba.data());
}

void StartRun(WebProgram& p, const WorldDef& def, std::uint64_t seed) {
  if (p.loop && p.state != RunState::finished) {
    if (const Result<> finished = p.loop->Finish(); !finished) Tell("quorblet", finished.failure());
  }
  p.loop.reset();
  p.state = RunState::running;
  p.end.reset();
  p.until.reset();
  p.backend.set_end("");
  p.backend.show_died_out(std::nullopt);  // the run before may have died out
  p.backend.drop_keys();
  WatchOptions options;
  options.seed = seed;
  options.controls = &p.backend;
  p.loop = std::make_unique<WatchLoop>(def, p.machine, std::move(options));
  ++p.runs;
  p.address_seed.reset();
  p.backend.show_run(seed, p.world().time);
  p.backend.present();
  Wake(p);
}

namespace {

// The frame's clock. It is a call out of the program: between readings a
// small world's ticks are counted on at the frame's average so far, and it
// is read again once they should have taken kClockGapMs, or after
// kClockGapTicks (the clock may move in steps longer than a tick).
struct FrameClock {
  explicit FrameClock(double start) : start_ms(start), read_ms(start) {}
  double start_ms;
  double read_ms;              // the clock when last read
  std::int32_t read_done = 0;  // the frame's ticks by then
  double per_tick = 0;         // what a tick of the frame takes on average

  // The time after the frame's first done ticks.
  double now(WebProgram& p, std::int32_t done) {
    per_tick = read_done > 0 ? (read_ms - start_ms) / read_done : 0;
    double now = read_ms + (done - read_done) * per_tick;
    if (read_done == 0 || done - read_done >= kClockGapTicks || now - read_ms >= kClockGapMs) {
      now = p.page.now_ms();
      read_ms = now;
      read_done = done;
      per_tick = done > 0 ? (now - start_ms) / done : 0;
    }
    return now;
  }
};

// What a frame does next.
enum class FrameStep {
  rest,      // nothing more in this frame
  logged,    // a tick (or a look at the input) that writes the log
  unlogged,  // a tick that surely has another after it in this frame
  catch_up,  // the last tick left the log unwritten: one more writes it, then rest
};

// The next tick is run when it should end by the deadline, taking as long as
// this frame's ticks have on average (a tick of a large world takes a good
// part of a millisecond); input waiting is looked at at once.
FrameStep NextStep(WebProgram& p, const FrameBudget& budget, std::int32_t done, double now, double per_tick,
                   bool unlogged) {
  const bool paused = p.backend.pace().paused();
  const bool ticks_left = !paused && done < budget.ticks && now + per_tick < budget.deadline_ms;
  const bool input = p.backend.input_waiting();
  if (!ticks_left && !input) return unlogged && !paused ? FrameStep::catch_up : FrameStep::rest;
  const bool more = ticks_left && !input && done > 0 && done + 1 < budget.ticks &&
                    now + 3 * per_tick < budget.deadline_ms && !(p.until && p.world().time + 1 >= *p.until);
  return more ? FrameStep::unlogged : FrameStep::logged;
}

// The frame's ticks, as many as the pace gives and the deadline leaves room
// for. A click is looked at before a tick, and the page's events come
// between frames: only the frame's last tick draws the log a click reads. A
// tick that surely has another after it in this frame leaves the log
// unwritten, and a frame that ends sooner than foreseen runs one more tick,
// which writes it.
void RunTicks(WebProgram& p) {
  const FrameBudget budget = p.backend.begin_frame();
  const std::int32_t start = p.world().time;
  FrameClock clock(p.page.now_ms());
  bool unlogged = false;  // the last tick left the log unwritten
  while (true) {
    const std::int32_t done = p.world().time - start;
    const double now = clock.now(p, done);
    const FrameStep step = NextStep(p, budget, done, now, clock.per_tick, unlogged);
    if (step == FrameStep::rest) break;
    const bool more = step == FrameStep::unlogged;
    p.loop->run().seam.set_logging(!more);
    const std::int32_t before = p.world().time;
    const bool going = p.loop->Look();
    if (p.world().time != before) unlogged = more;
    if (!going) {
      Stop(p);
      break;
    }
    if (p.until && p.world().time >= *p.until) {
      p.backend.set_pace(p.after_until);
      p.until.reset();
      break;
    }
    if (step == FrameStep::catch_up) break;
  }
  // Every other tick (the page's Step, a run started afresh) writes the log.
  p.loop->run().seam.set_logging(true);
}

// The page brought up to the frame's end: the second world, the address,
// the title, the canvas and the files written.
void Show(WebProgram& p) {
  FollowSecond(p);
  FollowSeed(p);
  // The title names a custom world as soon as a change makes it one.
  p.backend.show_world(!IsDefault(DefinitionOf(p.world())));
  p.backend.show_run(SeedOf(p), p.world().time);  // the title names the tick shown
  p.backend.present();
  p.page.offer_downloads();
}

}  // namespace

void Frame(void* arg) {
  WebProgram& p = *static_cast<WebProgram*>(arg);
  if (p.state != RunState::running) {
    FollowSecond(p);
    p.backend.present();
    Rest(p);
    return;
  }
  RunTicks(p);
  Show(p);
  // Nothing to do until the page has an event: no frames meanwhile.
  if (p.state != RunState::running || (p.backend.pace().paused() && !p.backend.input_waiting())) Rest(p);
}

void Wake(WebProgram& p) {
  if (p.idle) {
    p.idle = false;
    emscripten_resume_main_loop();
  }
}

}  // namespace quorblet
