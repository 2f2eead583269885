// quorblet-batch: the world without a window, flat out, for tests, research
// and speed. One run (CSV of the population samples on standard output), or
// a sweep over a range of seeds (one CSV row a seed).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "batch/options.h"
#include "batch/run.h"
#include "batch/sweep.h"
#include "display/display_seam.h"
#include "platform/headless_backend.h"

using namespace quorblet;

namespace {

bool g_progress = false;  // standard error is a terminal

void ShowTick(const World& w) {
  if ((w.time & 255) != 0) return;
  std::int32_t pop = 0;
  double mean = 0.0;
  Sample(w, pop, mean);
  std::fprintf(stderr, "\rtick %d  population %d   ", w.time, pop);
}

void ShowSweep(int done, int total) { std::fprintf(stderr, "\rseeds %d/%d   ", done, total); }

void ClearProgress() {
  if (g_progress) std::fprintf(stderr, "\r\033[K");
}

// Opens an output file up front, so that a bad path stops the run before
// anything is written.
std::FILE* OpenOutput(const std::string& path, const char* what) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::fprintf(stderr, "quorblet-batch: cannot write %s '%s': %s\n", what, path.c_str(),
                       std::strerror(errno));
  return f;
}

int Sweep(const BatchOptions& o) {
  const auto [first, last] = *o.seeds;
  const auto rows = RunSweep(first, last, o.ticks, o.draw, o.jobs, g_progress ? ShowSweep : nullptr);
  ClearProgress();
  WriteSweepCsv(rows, stdout);
  std::fflush(stdout);
  WriteSweepSummary(rows, stderr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = ParseBatchOptions(argc, argv, &error);
  if (!options) {
    std::fprintf(stderr, "quorblet-batch: %s\n", error.c_str());
    return 2;
  }
  const BatchOptions& o = *options;
  g_progress = isatty(STDERR_FILENO);
  if (o.seeds) return Sweep(o);

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> dump(nullptr, std::fclose);
  if (!o.dump.empty()) {
    dump.reset(OpenOutput(o.dump, "the dump"));
    if (!dump) return 2;
  }
  if (!o.screenshot.empty()) {
    std::FILE* probe = OpenOutput(o.screenshot, "the screenshot");
    if (!probe) return 2;
    std::fclose(probe);
  }

  World w;
  if (o.seed) {
    w.rng.srand(*o.seed);
  } else {
    std::fprintf(stderr, "seed: %u\n", static_cast<unsigned>(randomize(w.rng)));
  }

  HeadlessBackend backend;
  std::unique_ptr<Machine> machine;
  std::unique_ptr<Seam> seam;
  if (o.draw) {
    machine = std::make_unique<Machine>(backend);
    seam = std::make_unique<DisplaySeam>(*machine);
  } else {
    seam = std::make_unique<NoSeam>();
  }

  std::printf("tick,population,mean_strength\n");
  const RunResult r = RunBatch(w, *seam, o.ticks, stdout, g_progress ? ShowTick : nullptr);
  std::fflush(stdout);
  ClearProgress();

  if (dump) WriteDump(w, dump.get());
  if (!o.screenshot.empty() && !write_png(machine->gfx.screen(), o.screenshot, &error)) {
    std::fprintf(stderr, "quorblet-batch: %s\n", error.c_str());
    return 1;
  }
  switch (r.outcome.end) {
    case End::Full: std::fprintf(stderr, "ended: full %d\n", r.end_tick); break;
    case End::OutOfMemory:
      std::fprintf(stderr, "ended: out of memory %d %s\n", r.end_tick, r.outcome.place);
      break;
    default: std::fprintf(stderr, "ended: ticks %lld\n", static_cast<long long>(o.ticks)); break;
  }
  return 0;
}
