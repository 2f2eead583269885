// The cost of a recording: the whole run of seed 1 recorded as a GIF at the
// default settings, against the same run drawn without one. Reports the
// file's size and frames, and the recorded run's time over the drawn one's.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "display/display_seam.h"
#include "platform/headless_backend.h"
#include "record/gif_recorder.h"
#include "run/runner.h"

namespace quorblet {
namespace {

constexpr std::uint64_t kSeed = 1;

// One whole drawn run, recorded into path when path is not empty; returns
// the recorder's frames (0 without one).
std::int64_t DrawnRun(const std::string& path, std::int64_t* bytes) {
  World w(WorldDef{}, kSeed);
  HeadlessBackend backend;
  Machine m(backend);
  DisplaySeam seam(m);
  const char* place = nullptr;
  seam.GraphicsInit(&place);
  std::unique_ptr<GifRecorder> recorder;
  RunHooks hooks;
  if (!path.empty()) {
    auto opened = GifRecorder::Open(path, kDefaultRecordEvery);
    if (!opened) return -1;
    recorder = std::move(*opened);
    hooks.after_tick = [&](const World& world) { recorder->AfterTick(m.gfx.screen(), world.time); };
  }
  const RunResult r = RunBatch(w, seam, 100000, hooks);
  benchmark::DoNotOptimize(r.population);
  if (!recorder) return 0;
  if (!recorder->Finish(m.gfx.screen(), w.time)) return -1;
  *bytes = recorder->bytes();
  return recorder->frames();
}

double Seconds(const std::string& path, std::int64_t* bytes, std::int64_t* frames) {
  const auto start = std::chrono::steady_clock::now();
  *frames = DrawnRun(path, bytes);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_RunDrawnForRecording(benchmark::State& state) {
  std::int64_t bytes = 0;
  for (auto _ : state) DrawnRun("", &bytes);
}

// Timed by hand: only the recorded run counts as the benchmark's time; each
// is paired with a drawn run, so the ratio holds while the machine's speed
// drifts.
void BM_RunRecorded(benchmark::State& state) {
  const std::string path = "/tmp/quorblet-bench-" + std::to_string(getpid()) + ".gif";
  std::int64_t bytes = 0, frames = 0, none = 0;
  double recorded = 0.0, drawn = 0.0;
  for (auto _ : state) {
    const double seconds = Seconds(path, &bytes, &frames);
    if (frames < 0) state.SkipWithError("the recording could not be written");
    state.SetIterationTime(seconds);
    recorded += seconds;
    drawn += Seconds("", &bytes, &none);
  }
  std::remove(path.c_str());
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["x_drawn"] = recorded / drawn;
}

BENCHMARK(BM_RunDrawnForRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunRecorded)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorblet
