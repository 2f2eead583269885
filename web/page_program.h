// The page's program: one watched run at a time on the page's canvas, moved
// on by the browser's frames, and what the controls around the canvas ask
// of it (its pace, a tick, a new run, a change of a rule at the next tick,
// a file to download, the address that replays it).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "explore/watch.h"
#include "platform/machine.h"
#include "platform/web/browser_page.h"
#include "platform/web/web_backend.h"
#include "sim/world.h"
#include "web/page_answer.h"
#include "web/second_world.h"

namespace quorblet {

// The folder the program writes its files in (its working folder); each
// file that appears there is offered for download and removed.
inline constexpr const char* kDownloads = "/downloads";

// How the run shown stands.
enum class RunState {
  running,  // ticking or paused
  stopped,  // a key or End run stopped it: it can go on from that tick
  finished  // it ended by itself (a full table, memory out): only a new run
};

struct WebProgram {
  BrowserPage page{kDownloads};
  WebBackend backend{page};
  Machine machine{backend};
  std::unique_ptr<WatchLoop> loop;  // owns the world shown, made from its definition and seed
  World& world() { return loop->world(); }
  std::optional<std::int32_t> until;  // flat out to this tick, then after_until
  Pace after_until = Pace::Paused();
  Pace last_going = Pace::PerSecond(60);  // what Go on restores after a pause
  RunState state = RunState::running;
  std::optional<PageEnd> end;  // once the run stopped or finished
  // The seed the address names; none: the address is to name the run shown.
  std::optional<std::uint64_t> address_seed;
  bool idle = false;      // the frames stopped: nothing to do until an event
  std::int64_t runs = 0;  // StartRun's so far
  // Compare mode: the second world's definition, and the world made of it
  // for the run shown (which run: second_of), its screen as RGBA.
  std::optional<WorldDef> second_def;
  std::unique_ptr<SecondWorld> second;
  std::int64_t second_of = -1;
  std::vector<std::uint32_t> second_rgba;
};

// The seed of the run shown (a New run's from the World dialog once it began).
std::uint64_t SeedOf(WebProgram& p);

// Starts a run of def and seed from tick 0, the run shown before (if any)
// ended first; the address names the new run.
void StartRun(WebProgram& p, const WorldDef& def, std::uint64_t seed);

// Which run is shown: a New run, Run again or the World dialog's New run
// makes another.
std::int64_t RunKey(WebProgram& p);

// Compare mode: the second world made for the run shown, at its tick, and
// its screen shown.
void FollowSecond(WebProgram& p);

// One animation frame (emscripten's main loop).
void Frame(void* program);

// The frames again after they stopped, when there is something to do.
void Wake(WebProgram& p);

// The query that replays the run as watched up to until (when given): its
// seed, its world's settings and every change as name=value@tick.
std::string ReplayQuery(std::uint64_t seed, const WorldDef& def, std::optional<std::int32_t> until);
// The same for the page as shown: in compare mode with compare=1 and the
// second world's settings as b.name=value.
std::string PageQuery(WebProgram& p, std::optional<std::int32_t> until);

}  // namespace quorblet
