// The sweep's worker threads share only an atomic index into the seed range;
// each run owns its world (and its screen, when drawn).
#include "batch/sweep.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "display/display_seam.h"
#include "platform/headless_backend.h"

namespace quorblet {

// Runs one world per seed on several threads and writes the results as CSV rows or one summary
// line. RunSweep's workers take offsets from an atomic counter and call RunSeed, which builds a
// fresh world, steps it through RunBatch and, when drawing, gives it a headless machine. Each
// result goes into its own slot, while the calling thread waits on the count of finished runs and
// joins the workers before handing the rows back.
RunResult RunSeed(std::uint16_t seed, std::int64_t ticks, bool draw) {
  World w;
  w.rng.srand(seed);
  if (!draw) {
    NoSeam seam;
    return RunBatch(w, seam, ticks, nullptr, nullptr, OnceSettled::Stop);
  }
  HeadlessBackend backend;
  auto machine = std::make_unique<Machine>(backend);
  DisplaySeam seam(*machine);
  return RunBatch(w, seam, ticks, nullptr, nullptr, OnceSettled::Stop);
}

std::vector<SweepRow> RunSweep(int first, int last, std::int64_t ticks, bool draw, int jobs,
                               void (*progress)(int done, int total)) {
  const int total = last - first + 1;
  // Sized up front, so that workers can write different elements without a lock and no element
  // ever moves.
  std::vector<SweepRow> rows(total);
  // hardware_concurrency may return 0 when the number is unknown; at least one thread is used.
  if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  jobs = std::min(jobs, total);

  std::atomic<int> next{0};
  std::mutex mutex;
  std::condition_variable finished;
  int done = 0;
  auto worker = [&] {
    // Each worker stops at its first index past the end. With first 5 and last 9 the total is 5,
    // and index 2 is seed 7.
    for (int i = next++; i < total; i = next++) {
      rows[i].seed = first + i;
      rows[i].result = RunSeed(static_cast<std::uint16_t>(first + i), ticks, draw);
      std::lock_guard lock(mutex);
      ++done;
      finished.notify_one();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(jobs);
  for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);
  {
    std::unique_lock lock(mutex);
    int reported = -1;
    while (done < total) {
      finished.wait(lock);
      if (progress && done != reported) {
        reported = done;
        // The callback runs unlocked, on a copy of the count, so that slow output does not hold up
        // workers that have finished a run.
        lock.unlock();
        progress(reported, total);
        lock.lock();
      }
    }
  }
  for (std::thread& t : threads) t.join();
  return rows;
}

const char* EndName(const Outcome& o) {
  switch (o.end) {
    case End::Full: return "full";
    case End::OutOfMemory: return "oom";
    default: return "ticks";
  }
}

void WriteSweepCsv(const std::vector<SweepRow>& rows, std::FILE* out) {
  std::fprintf(out, "seed,end,end_tick,population,mean_strength\n");
  for (const SweepRow& r : rows) {
    std::fprintf(out, "%d,%s,%d,%d,%.6f\n", r.seed, EndName(r.result.outcome), r.result.end_tick,
                 r.result.population, r.result.mean_strength);
  }
}

void WriteSweepSummary(const std::vector<SweepRow>& rows, std::FILE* out) {
  int full = 0, died = 0, ran = 0, oom = 0;
  std::vector<std::int32_t> ends;
  ends.reserve(rows.size());
  for (const SweepRow& r : rows) {
    const End e = r.result.outcome.end;
    // The order decides: a full table or lack of memory counts as such whatever the population,
    // and only the remaining runs are split by whether anything is alive.
    if (e == End::Full) ++full;
    else if (e == End::OutOfMemory) ++oom;
    else if (r.result.population == 0) ++died;
    else ++ran;
    ends.push_back(r.result.end_tick);
  }
  // Ends of 10, 20, 30 and 40 give index (4 - 1) / 2 = 1, so 20. The empty case is tested because
  // size() - 1 would wrap around.
  std::sort(ends.begin(), ends.end());
  // The median of an even count is the lower of the two middle runs: an end
  // tick that some run really had.
  const std::int32_t median = ends.empty() ? 0 : ends[(ends.size() - 1) / 2];
  std::fprintf(out,
               "summary: %zu runs: %d filled the table, %d died out, %d ran all ticks, "
               "%d out of memory; median end tick %d\n",
               rows.size(), full, died, ran, oom, median);
}

}  // namespace quorblet
