// The grid's points, and its runs on a pool of threads that share only an
// atomic index into the rows; each run owns its world.
#include "grid.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace quorblet::python {

// Works like an odometer over the counts. For counts {2, 3} it gives {0,0}, {0,1}, {0,2}, {1,0},
// {1,1}, {1,2}.
std::vector<std::vector<int>> GridPoints(const std::vector<int>& counts) {
  std::vector<std::vector<int>> points;
  std::vector<int> at(counts.size(), 0);
  // A count of 0 has to leave here: its index would go to 1 and never equal the count, so the loop
  // below would not end.
  if (std::any_of(counts.begin(), counts.end(), [](int n) { return n <= 0; })) return points;
  while (true) {
    points.push_back(at);
    // The last parameter moves fastest: count up from the end.
    std::size_t k = counts.size();
    while (k > 0 && ++at[k - 1] == counts[k - 1]) at[--k] = 0;
    // k gets to 0 only when every index has wrapped, or at once when there are no counts, after
    // the one empty point was pushed.
    if (k == 0) return points;
  }
}

bool RunGrid(const GridPlan& plan, std::vector<SweepRow>* rows, const std::function<bool()>& stop) {
  const std::size_t per_point = plan.seeds.size();
  const std::size_t total = plan.worlds.size() * per_point;
  // Sized before any thread starts, since the workers write through references into the vector.
  // Each row belongs to one worker, so writing it needs no lock.
  rows->assign(total, SweepRow{});
  if (total == 0) return true;
  int jobs = plan.jobs;
  // hardware_concurrency may answer 0 when it cannot tell; one thread is used then.
  if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  jobs = static_cast<int>(std::min<std::size_t>(jobs, total));

  std::atomic<std::size_t> next{0};
  std::atomic<bool> abandon{false};
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t done = 0;         // guarded by mutex
  std::exception_ptr failure;   // likewise
  auto worker = [&] {
    while (!abandon.load()) {
      // Claims a row; no two workers get the same i. With 3 seeds, i = 7 is world 2, seed index 1.
      const std::size_t i = next.fetch_add(1);
      if (i >= total) break;
      SweepRow& row = (*rows)[i];
      row.seed = plan.seeds[i % per_point];
      try {
        row.result = RunSeed(plan.worlds[i / per_point], plan.seeds[i % per_point], plan.ticks,
                             false, plan.samples ? &row.samples : nullptr, &abandon);
      } catch (...) {
        // An exception leaving a thread's function would end the process, so the first is kept for
        // the caller and the rest are dropped. This lock ends with the catch block, so taking the
        // mutex again below cannot deadlock.
        std::lock_guard lock(mutex);
        if (!failure) failure = std::current_exception();
        abandon.store(true);
      }
      std::lock_guard lock(mutex);
      ++done;
      changed.notify_all();
    }
    std::lock_guard lock(mutex);
    changed.notify_all();
  };
  std::vector<std::thread> threads;
  threads.reserve(jobs);
  for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);

  bool stopped = false;
  {
    std::unique_lock lock(mutex);
    while (done < total && !abandon.load()) {
      changed.wait_for(lock, std::chrono::milliseconds(50));
      if (stop) {
        // stop() runs without the mutex, so that workers can still count their finished runs while
        // it takes its time.
        lock.unlock();
        stopped = stop();
        lock.lock();
        if (stopped) abandon.store(true);
      }
    }
  }
  for (std::thread& t : threads) t.join();
  // After the joins no worker can touch failure, so it is read without the lock. A failure wins
  // over a stop.
  if (failure) std::rethrow_exception(failure);
  return !stopped;
}

}  // namespace quorblet::python
