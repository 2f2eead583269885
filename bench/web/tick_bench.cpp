// A benchmark of the page's WebAssembly under node: one world's watched run
// (the looks the page's frames run, drawn into memory), timed, with its ticks
// a second. Built on request only (the target quorblet-tick-bench), with the
// page's own compile and Asyncify options, so that the code timed is the
// page's code without the browser's frames around it. The ticks leave the
// draw log unwritten, as all but the last few of a flat-out frame do; with
// --log every tick writes it, as the window's do.
//     node quorblet-tick-bench.js 'seed=1&until=20000&capacity=2000' [--log]
#include <chrono>
#include <cstdio>
#include <string>

#include "explore/watch.h"
#include "explore/watched_run.h"
#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "sim/world.h"
#include "web/address.h"
#include "web/world_settings.h"

int main(int argc, char** argv) {
  using namespace quorblet;
  const bool log = argc == 3 && std::string(argv[2]) == "--log";
  if (argc < 2 || argc > 3 || argv[1][0] == '-' || (argc == 3 && !log)) {
    std::fprintf(stderr, "usage: node quorblet-tick-bench.js 'seed=S&until=T[&world parameters]' [--log]\n");
    return argc == 2 ? 0 : 2;
  }
  PageAddress address = ParseAddress(argv[1]);
  for (const std::string& problem : address.problems) std::fprintf(stderr, "%s\n", problem.c_str());
  if (!address.problems.empty()) return 2;
  const WorldDef def = WorldOfAddress(address);
  HeadlessBackend backend;
  Machine machine(backend);
  WatchOptions options;
  options.seed = address.seed ? *address.seed : 1;
  const std::int32_t until = address.until ? *address.until : 20000;
  const auto start = std::chrono::steady_clock::now();
  WatchLoop loop(def, machine, std::move(options));
  loop.run().seam.set_logging(log);
  while (loop.world().time < until && loop.Look()) {
  }
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const std::int32_t ticks = loop.world().time;
  std::printf("%d ticks in %.3f s, %.0f ticks/s\n", ticks, s, ticks / s);
  return 0;
}
