// The experiment's pool: worker threads take the selection's runs in order
// through one counter, each run owning its world; finished rows wait in a
// ring of slots until every row before them is out.
#include "run/experiment.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace quorblet {

RunSelection AllRuns(std::size_t runs) { return {0, 1, runs}; }

RunSelection ShardRuns(std::size_t runs, std::size_t k, std::size_t n) {
  const std::size_t first = k - 1;
  return {first, n, first < runs ? (runs - first + n - 1) / n : 0};
}

RunSelection Skip(RunSelection s, std::size_t done) {
  done = std::min(done, s.count);
  return {s.first + done * s.stride, s.stride, s.count - done};
}

namespace {

// The threads: as many as asked (all cores for 0), no more than the runs.
int Threads(int jobs, std::size_t total) {
  if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return static_cast<int>(std::min<std::size_t>(jobs, std::max<std::size_t>(total, 1)));
}

// Finished rows that may wait for a slower one before them: enough that a
// run many times longer than the others seldom holds the threads up.
std::size_t Window(std::size_t total, int jobs) {
  return std::min<std::size_t>(std::max<std::size_t>(total, 1),
                               std::max<std::size_t>(1024, 64 * static_cast<std::size_t>(jobs)));
}

// One run of the plan, its world run whole, into the row r.
void RunOne(const ExperimentPlan& plan, std::size_t run, ExperimentRow& r) {
  r.run = run;
  r.point = plan.PointOf(run);
  r.row.seed = plan.SeedOf(run);
  r.row.samples.clear();
  r.row.measured.clear();
  r.row.pedigree.clear();
  r.row.result =
      RunSeed({.def = plan.grid.World(plan.world, r.point),
               .seed = static_cast<std::uint64_t>(r.row.seed),
               .ticks = plan.ticks,
               .screen = plan.screen,
               .samples = plan.samples ? &r.row.samples : nullptr,
               .abandon = plan.abandon,
               .row = plan.measures.empty() ? nullptr : &r.row,
               .every_tick = plan.measures.has(Measure::died_out) || plan.measures.has(Measure::peak_population),
               .sample_every = plan.sample_every,
               .pedigree = plan.pedigree ? &r.row.pedigree : nullptr});
}

// A row's samples, measures and pedigree, their memory given back once it
// has gone out.
void Release(ExperimentRow& r) {
  r.row.samples = std::vector<PopulationSample>();
  r.row.measured = std::vector<SampleMeasures>();
  r.row.pedigree = std::vector<PedigreeRow>();
}

// What the workers and the caller giving the rows out share, under one mutex.
class Pool {
 public:
  Pool(const ExperimentPlan& plan, const RunSelection& runs, int jobs)
      : plan_(plan),
        runs_(runs),
        total_(runs.count),
        window_(Window(total_, jobs)),
        slots_(window_),
        finished_(window_, 0) {}

  // A worker's loop: the next run, once its slot is free, until none are
  // left or no more are handed out.
  void Work() {
    std::unique_lock lock(mutex_);
    while (true) {
      while (!halted_ && next_ < total_ && next_ >= given_ + window_) changed_.wait(lock);
      if (halted_ || next_ >= total_) return;
      const std::size_t k = next_++;
      ++running_;
      lock.unlock();
      RunOne(plan_, runs_.At(k), slots_[k % window_]);
      lock.lock();
      finished_[k % window_] = 1;
      ++done_;
      --running_;
      changed_.notify_all();
    }
  }

  // The caller's loop: each row given to row() as soon as it and every one
  // before it are done, progress told; the number of rows given.
  std::size_t GiveOut(const std::function<bool(const ExperimentRow&)>& row, const std::function<bool()>& stop,
                      const std::function<void(std::size_t done, std::size_t total)>& progress) {
    std::size_t reported = 0;
    std::unique_lock lock(mutex_);
    while (true) {
      if (stop && !halted_ && stop()) Halt();
      const std::size_t ready = Ready();
      const std::size_t now_done = done_;
      if (ready > given_ || (progress && now_done != reported)) {
        const std::size_t from = given_;
        lock.unlock();
        const bool refused = Hand(from, ready, row);
        if (progress && now_done != reported) progress(reported = now_done, total_);
        lock.lock();
        for (std::size_t k = from; k < ready; ++k) finished_[k % window_] = 0;
        given_ = ready;
        if (refused) halted_ = true;
        changed_.notify_all();
        continue;
      }
      if (given_ == total_ || Over()) break;
      changed_.wait_for(lock, std::chrono::milliseconds(100));
    }
    Halt();
    return given_;
  }

 private:
  void Halt() {
    halted_ = true;
    changed_.notify_all();
  }

  // The end of the finished rows from given_ on, stopping at the first run
  // abandoned (which cuts the rows there and hands out no more).
  std::size_t Ready() {
    std::size_t ready = given_;
    while (!cut_ && ready < total_ && ready < given_ + window_ && finished_[ready % window_]) {
      if (slots_[ready % window_].row.result.stopped) {
        cut_ = true;
        Halt();
        break;
      }
      ++ready;
    }
    return ready;
  }

  // Gives the rows from to ready out (without the lock: their slots are
  // the caller's until then); whether row() refused one.
  bool Hand(std::size_t from, std::size_t ready, const std::function<bool(const ExperimentRow&)>& row) {
    bool refused = false;
    for (std::size_t k = from; k < ready; ++k) {
      if (!row(slots_[k % window_])) refused = true;
      Release(slots_[k % window_]);
    }
    return refused;
  }

  // Everything handed out is done and has gone out: the rows given are all
  // the runs begun (or those before the first abandoned).
  bool Over() const { return halted_ && running_ == 0 && (given_ == next_ || cut_); }

  const ExperimentPlan& plan_;
  const RunSelection runs_;
  const std::size_t total_, window_;
  std::vector<ExperimentRow> slots_;
  std::vector<char> finished_;  // the rest, guarded by mutex_

  std::mutex mutex_;
  std::condition_variable changed_;  // a run finished, or rows went out
  std::size_t next_ = 0;             // the next run to hand out
  std::size_t given_ = 0;            // rows given back
  std::size_t done_ = 0, running_ = 0;
  bool halted_ = false;  // hand out no more runs
  bool cut_ = false;     // a run was abandoned: no row from it on is given
};

}  // namespace

std::size_t RunExperiment(const ExperimentPlan& plan, const RunSelection& runs,
                          const std::function<bool(const ExperimentRow&)>& row, const std::function<bool()>& stop,
                          const std::function<void(std::size_t done, std::size_t total)>& progress) {
  const int jobs = Threads(plan.jobs, runs.count);
  Pool pool(plan, runs, jobs);
  std::vector<std::thread> threads;
  threads.reserve(jobs);
  for (int j = 0; j < jobs; ++j) threads.emplace_back([&pool] { pool.Work(); });
  const std::size_t given = pool.GiveOut(row, stop, progress);
  for (std::thread& t : threads) t.join();
  return given;
}

}  // namespace quorblet
