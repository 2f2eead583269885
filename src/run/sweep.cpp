// The sweep's worker threads share only an atomic index into the seed range;
// each run owns its world (and its screen, when drawn).
#include "run/sweep.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "run/quantile.h"
#include "display/display_seam.h"
#include "platform/headless_backend.h"

namespace quorblet {

RunResult RunSeed(const WorldDef& def, std::uint16_t seed, std::int64_t ticks, bool draw,
                  std::vector<PopulationSample>* samples, const std::atomic<bool>* abandon) {
  World w(def, seed);
  RunHooks hooks;
  hooks.settled = OnceSettled::Stop;
  if (abandon) hooks.stop = [abandon] { return abandon->load(std::memory_order_relaxed); };
  if (samples) {
    // Taken after every tick whose time is a sample's, as a run's CSV rows are.
    hooks.after_tick = [samples](const World& world) {
      if (world.time % kSampleEvery == 0) samples->push_back({world.time, world.Pop, world.MStr});
    };
  }
  if (!draw) {
    NoSeam seam;
    return RunBatch(w, seam, ticks, hooks);
  }
  HeadlessBackend backend;
  auto machine = std::make_unique<Machine>(backend);
  DisplaySeam seam(*machine);
  return RunBatch(w, seam, ticks, hooks);
}

std::size_t RunSweep(const SweepPlan& plan, const std::function<bool(const SweepRow&)>& row,
                     const std::function<bool()>& stop,
                     const std::function<void(std::size_t done, std::size_t total)>& progress) {
  const std::size_t total = plan.seeds.size();
  std::vector<SweepRow> rows(total);
  std::vector<char> finished(total, 0);  // guarded by mutex
  int jobs = plan.jobs;
  if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  jobs = static_cast<int>(std::min<std::size_t>(jobs, std::max<std::size_t>(total, 1)));

  std::atomic<std::size_t> next{0};
  std::atomic<bool> halted{false};  // hand out no more seeds
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t done = 0, running = 0;
  auto worker = [&] {
    while (!halted.load()) {
      std::size_t i;
      {
        // Taken under the lock with the count of runs in progress, so the
        // caller knows when nothing more can come.
        std::lock_guard lock(mutex);
        if (halted.load() || (i = next.load()) >= total) return;
        next.store(i + 1);
        ++running;
      }
      rows[i].seed = plan.seeds[i];
      rows[i].result =
          RunSeed(plan.world, plan.seeds[i], plan.ticks, plan.draw,
                  plan.samples ? &rows[i].samples : nullptr);
      std::lock_guard lock(mutex);
      finished[i] = 1;
      ++done;
      --running;
      changed.notify_all();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(jobs);
  for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);

  std::size_t given = 0;
  std::size_t reported = 0;
  {
    std::unique_lock lock(mutex);
    while (true) {
      if (stop && !halted.load() && stop()) halted.store(true);
      // Rows whose runs and predecessors are done go out, outside the lock.
      std::size_t ready = given;
      while (ready < total && finished[ready]) ++ready;
      const std::size_t now_done = done;
      if (ready > given || (progress && now_done != reported)) {
        lock.unlock();
        for (; given < ready; ++given) {
          if (!row(rows[given])) halted.store(true);
          rows[given].samples = std::vector<PopulationSample>();  // its memory given back
        }
        if (progress && now_done != reported) progress(reported = now_done, total);
        lock.lock();
        continue;
      }
      if (given == total) break;
      if (halted.load() && running == 0) {
        // Everything handed out is done and has gone out: the rows given are
        // all the runs begun.
        break;
      }
      changed.wait_for(lock, std::chrono::milliseconds(100));
    }
  }
  halted.store(true);
  for (std::thread& t : threads) t.join();
  return given;
}

const char* EndName(const Outcome& o) {
  switch (o.end) {
    case End::Full: return "full";
    case End::OutOfMemory: return "oom";
    default: return "ticks";
  }
}

void WriteSweepHeader(std::FILE* out) { std::fprintf(out, "seed,end,end_tick,population,mean_strength\n"); }

bool WriteSweepRow(const SweepRow& r, std::FILE* out) {
  return std::fprintf(out, "%d,%s,%d,%d,%.6f\n", r.seed, EndName(r.result.outcome), r.result.end_tick,
                      r.result.population, r.result.mean_strength) > 0;
}

void WriteSweepSummary(const std::vector<SweepRow>& rows, std::size_t planned, std::FILE* out) {
  int full = 0, died = 0, ran = 0, oom = 0;
  std::vector<std::int32_t> ends;
  ends.reserve(rows.size());
  for (const SweepRow& r : rows) {
    const End e = r.result.outcome.end;
    if (e == End::Full) ++full;
    else if (e == End::OutOfMemory) ++oom;
    else if (r.result.population == 0) ++died;
    else ++ran;
    ends.push_back(r.result.end_tick);
  }
  std::sort(ends.begin(), ends.end());
  // An interrupted sweep says how far it got.
  const std::string runs = rows.size() == planned
                               ? std::to_string(rows.size()) + " runs"
                               : std::to_string(rows.size()) + " of " + std::to_string(planned) + " runs done";
  // Percentiles by nearest rank: the median of an even count is the lower of
  // the two middle runs, an end tick that some run really had.
  const double died_share = rows.empty() ? 0.0 : 100.0 * died / static_cast<double>(rows.size());
  std::fprintf(out,
               "summary: %s: %d filled the table, %d died out (%.1f%%), %d ran all ticks, "
               "%d out of memory; median end tick %d, 10th percentile %d, 90th percentile %d\n",
               runs.c_str(), full, died, died_share, ran, oom, Percentile(ends, 50), Percentile(ends, 10),
               Percentile(ends, 90));
}

}  // namespace quorblet
