// quorblet in the browser: the watched run of the window program on the
// page's canvas, its seed, pace and world from the page's address. The
// browser's frame clock drives it: each animation frame runs as many looks
// of the watched run as the pace allows and shows the frame. Files the run
// panel writes (a saved screen, a recording) are offered as downloads.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "explore/watch.h"
#include "platform/machine.h"
#include "platform/web/browser_page.h"
#include "platform/web/web_backend.h"
#include "sim/world.h"
#include "web/address.h"
#include "web/world_settings.h"

extern "C" {
// From the page's script (page_library.js).
char* quorblet_page_address();
void quorblet_page_set_address(const char* query);
void quorblet_page_notice(const char* text);
void quorblet_page_listen(void* program);
}

namespace quorblet {
namespace {

// The folder the program writes its files in (its working folder); each
// file that appears there is offered for download and removed.
constexpr const char* kDownloads = "/downloads";

// Everything one page runs, made once by main and driven by the frames.
struct WebProgram {
  BrowserPage page{kDownloads};
  WebBackend backend{page};
  Machine machine{backend};
  std::unique_ptr<WatchLoop> loop;  // owns the world, made from its definition and seed
  std::optional<std::int32_t> until;  // flat out to this tick, then after_until
  Pace after_until = Pace::Paused();
  bool finished = false;
  bool idle = false;  // the frames stopped: paused with nothing to do
};

void Finish(WebProgram& p) {
  const int status = p.loop->Finish();
  p.finished = true;
  p.backend.show_run(p.loop->seed(), p.loop->world().time);
  p.backend.set_end(p.loop->end_line().empty() ? "ended: status " + std::to_string(status)
                                               : p.loop->end_line());
  p.backend.present();
  p.page.offer_downloads();
}

// One animation frame: looks of the run while the pace has ticks for this
// frame and the frame has time for them, or while a key or a press waits.
void Frame(void* arg) {
  WebProgram& p = *static_cast<WebProgram*>(arg);
  if (p.finished) {
    emscripten_cancel_main_loop();
    return;
  }
  const FrameBudget budget = p.backend.begin_frame();
  const std::int32_t start = p.loop->world().time;
  const double start_ms = p.page.now_ms();
  while (true) {
    // The next tick is run when it should end by the deadline, taking as
    // long as this frame's ticks have on average (a tick of a large world
    // takes a good part of a millisecond).
    const std::int32_t done = p.loop->world().time - start;
    const double now = p.page.now_ms();
    const bool ticks_left = !p.backend.pace().paused() && done < budget.ticks &&
                            now + (done > 0 ? (now - start_ms) / done : 0) < budget.deadline_ms;
    if (!ticks_left && !p.backend.input_waiting()) break;
    if (!p.loop->Look()) {
      Finish(p);
      return;
    }
    if (p.until && p.loop->world().time >= *p.until) {
      p.backend.set_pace(p.after_until);
      p.until.reset();
      break;
    }
  }
  p.backend.show_run(p.loop->seed(), p.loop->world().time);  // the title names the tick shown
  p.backend.present();
  p.page.offer_downloads();
  if (p.backend.pace().paused() && !p.backend.input_waiting()) {
    // Nothing to do until the page has an event: no frames meanwhile.
    p.idle = true;
    emscripten_pause_main_loop();
  }
}

void Wake(WebProgram& p) {
  if (p.idle && !p.finished) {
    p.idle = false;
    emscripten_resume_main_loop();
  }
}

}  // namespace
}  // namespace quorblet

using quorblet::WebProgram;

// The page's events, from the listeners quorblet_page_listen sets up.
extern "C" {

EMSCRIPTEN_KEEPALIVE void quorblet_web_key(WebProgram* p, const char* key, int shift, int ctrl, int alt, int meta) {
  p->backend.key(key, quorblet::KeyModifiers{shift != 0, ctrl != 0, alt != 0, meta != 0});
  Wake(*p);
}

EMSCRIPTEN_KEEPALIVE void quorblet_web_move(WebProgram* p, int x, int y, int over_canvas) {
  p->backend.pointer_moved(x, y, over_canvas != 0);
  Wake(*p);
}

EMSCRIPTEN_KEEPALIVE void quorblet_web_button(WebProgram* p, int bit, int down, int x, int y) {
  p->backend.button(bit, down != 0, x, y);
  Wake(*p);
}

EMSCRIPTEN_KEEPALIVE void quorblet_web_wheel(WebProgram* p, int clicks) {
  p->backend.wheel(clicks);
  Wake(*p);
}

}  // extern "C"

int main() {
  using namespace quorblet;
  // Emscripten's processes start with a umask that leaves new files
  // unreadable; a shell's usual one instead.
  umask(022);
  mkdir(kDownloads, 0777);
  if (chdir(kDownloads) != 0) std::perror("quorblet: /downloads");

  char* query = quorblet_page_address();
  PageAddress address = ParseAddress(query != nullptr ? query : "");
  std::free(query);

  auto* p = new WebProgram;  // lives as long as the page
  const WorldDef def = WorldOfAddress(address);
  const std::uint16_t seed = address.seed ? *address.seed : randomize();
  quorblet_page_set_address(AddressQuery(seed, address).c_str());
  std::string notice;
  for (const std::string& problem : address.problems) notice += (notice.empty() ? "" : "; ") + problem;
  quorblet_page_notice(notice.c_str());

  if (address.until) {
    p->until = address.until;
    p->after_until = address.pace ? *address.pace : Pace::Paused();
    p->backend.set_pace(Pace::FlatOut());
  } else if (address.pace) {
    p->backend.set_pace(*address.pace);
  }

  WatchOptions options;
  options.seed = seed;
  options.controls = &p->backend;
  p->loop = std::make_unique<WatchLoop>(def, p->machine, std::move(options));
  if (p->until && p->loop->world().time >= *p->until) {
    p->backend.set_pace(p->after_until);
    p->until.reset();
  }
  p->backend.show_run(seed, p->loop->world().time);
  p->backend.present();
  quorblet_page_listen(p);
  emscripten_set_main_loop_arg(Frame, p, 0, false);
  return 0;
}
