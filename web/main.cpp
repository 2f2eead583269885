// quorblet in the browser: the watched run of the window program on the
// page's canvas, its seed, pace and world from the page's address. The
// browser's frame clock drives it: each animation frame runs as many looks
// of the watched run as the pace allows and shows the frame. Files the run
// panel writes (a saved screen, a recording) are offered as downloads.
#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "explore/save_screen.h"
#include "sim/world.h"
#include "web/address.h"
#include "web/page_program.h"
#include "web/world_settings.h"

extern "C" {
// From the page's script (page_library.js).
char* quorblet_page_address();
void quorblet_page_set_address(const char* query);
void quorblet_page_notice(const char* text);
void quorblet_page_listen(void* program);
}

using quorblet::WebProgram;

// The page's events, from the listeners quorblet_page_listen sets up.
extern "C" {

// 1 when the program took the key; 0 when it is the page's (Tab outside a
// dialog), which then moves the focus as ever.
EMSCRIPTEN_KEEPALIVE int quorblet_web_key(WebProgram* p, const char* key, int shift, int ctrl, int alt, int meta) {
  if (!p->backend.key(key, quorblet::KeyModifiers{shift != 0, ctrl != 0, alt != 0, meta != 0})) return 0;
  Wake(*p);
  return 1;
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
  // Loaded by a Web Worker of the page's experiment: no page, nothing to show.
  // The JavaScript inside EM_ASM is not C++: the formatter leaves it as it is.
  // clang-format off
  if (EM_ASM_INT({ return typeof document === 'undefined' ? 1 : 0; }) != 0) return 0;
  // clang-format on
  // Emscripten's processes start with a umask that leaves new files
  // unreadable; a shell's usual one instead.
  umask(022);
  mkdir(kDownloads, 0777);
  if (chdir(kDownloads) != 0) std::perror("quorblet: /downloads");
  // Its files are offered as downloads: the messages name no folder of its own.
  NameFolder(kDownloads, "to the browser's downloads");

  char* query = quorblet_page_address();
  PageAddress address = ParseAddress(query != nullptr ? query : "");
  std::free(query);

  auto* p = new WebProgram;  // lives as long as the page
  // Compare mode (compare=1): the second world's keys are b.NAME.
  PageAddress second;
  bool compare = false;
  std::vector<std::pair<std::string, std::string>> first;
  for (const auto& [key, value] : address.world) {
    if (key == "compare") {
      compare = value != "0";
    } else if (key.rfind("b.", 0) == 0) {
      second.world.emplace_back(key.substr(2), value);
    } else {
      first.emplace_back(key, value);
    }
  }
  address.world = std::move(first);
  if (compare) {
    p->second_def = WorldOfAddress(second);
    for (const std::string& problem : second.problems) address.problems.push_back("the second world: " + problem);
  }
  const WorldDef def = WorldOfAddress(address);
  const std::uint64_t seed = address.seed ? *address.seed : randomize();
  quorblet_page_set_address(AddressQuery(seed, address).c_str());
  std::string notice;
  for (const std::string& problem : address.problems) notice += (notice.empty() ? "" : "; ") + problem;
  quorblet_page_notice(notice.c_str());

  StartRun(*p, def, seed);
  // The address as given, its bad values left out (in compare mode the
  // first frame writes it, with the second world's).
  if (!p->second_def) p->address_seed = seed;
  if (address.until) {
    p->until = address.until;
    p->after_until = address.pace ? *address.pace : Pace::Paused();
    p->backend.set_pace(Pace::FlatOut());
    if (p->world().time >= *p->until) {
      p->backend.set_pace(p->after_until);
      p->until.reset();
    }
  } else if (address.pace) {
    p->backend.set_pace(*address.pace);
  }
  quorblet_page_listen(p);
  emscripten_set_main_loop_arg(Frame, p, 0, false);
  return 0;
}
