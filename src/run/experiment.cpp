// The experiment's pool: worker threads take the selection's runs in order
// through one counter, each run owning its world; finished rows wait in a
// ring of slots until every row before them is out.
#include "run/experiment.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "sim/end_words.h"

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

std::size_t RunExperiment(const ExperimentPlan& plan, const RunSelection& runs,
                          const std::function<bool(const ExperimentRow&)>& row,
                          const std::function<bool()>& stop,
                          const std::function<void(std::size_t done, std::size_t total)>& progress) {
  const std::size_t total = runs.count;
  int jobs = plan.jobs;
  if (jobs <= 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  jobs = static_cast<int>(std::min<std::size_t>(jobs, std::max<std::size_t>(total, 1)));
  // Finished rows that may wait for a slower one before them: enough that a
  // run many times longer than the others seldom holds the threads up.
  const std::size_t window = std::min<std::size_t>(std::max<std::size_t>(total, 1),
                                                   std::max<std::size_t>(1024, 64 * static_cast<std::size_t>(jobs)));
  std::vector<ExperimentRow> slots(window);
  std::vector<char> finished(window, 0);  // guarded by mutex

  std::mutex mutex;
  std::condition_variable changed;  // a run finished, or rows went out
  std::size_t next = 0;             // the next run to hand out
  std::size_t given = 0;            // rows given back
  std::size_t done = 0, running = 0;
  bool halted = false;  // hand out no more runs

  auto worker = [&] {
    std::unique_lock lock(mutex);
    while (true) {
      // The next run, once its slot is free.
      while (!halted && next < total && next >= given + window) changed.wait(lock);
      if (halted || next >= total) return;
      const std::size_t k = next++;
      ++running;
      lock.unlock();
      ExperimentRow& r = slots[k % window];
      r.run = runs.At(k);
      r.point = plan.PointOf(r.run);
      r.row.seed = plan.SeedOf(r.run);
      r.row.samples.clear();
      r.row.measured.clear();
      r.row.pedigree.clear();
      r.row.result = RunSeed(
          {.def = plan.grid.World(plan.world, r.point),
           .seed = static_cast<std::uint64_t>(r.row.seed),
           .ticks = plan.ticks,
           .screen = plan.screen,
           .samples = plan.samples ? &r.row.samples : nullptr,
           .abandon = plan.abandon,
           .row = plan.measures.empty() ? nullptr : &r.row,
           .every_tick = plan.measures.has(Measure::died_out) || plan.measures.has(Measure::peak_population),
           .sample_every = plan.sample_every,
           .pedigree = plan.pedigree ? &r.row.pedigree : nullptr});
      lock.lock();
      finished[k % window] = 1;
      ++done;
      --running;
      changed.notify_all();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(jobs);
  for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);

  std::size_t reported = 0;
  bool cut = false;  // a run was abandoned: no row from it on is given
  {
    std::unique_lock lock(mutex);
    while (true) {
      if (stop && !halted && stop()) {
        halted = true;
        changed.notify_all();
      }
      std::size_t ready = given;
      while (!cut && ready < total && ready < given + window && finished[ready % window]) {
        if (slots[ready % window].row.result.stopped) {
          cut = halted = true;
          changed.notify_all();
          break;
        }
        ++ready;
      }
      const std::size_t now_done = done;
      if (ready > given || (progress && now_done != reported)) {
        const std::size_t from = given;
        lock.unlock();
        bool refused = false;
        for (std::size_t k = from; k < ready; ++k) {
          if (!row(slots[k % window])) refused = true;
          slots[k % window].row.samples = std::vector<PopulationSample>();  // its memory given back
          slots[k % window].row.measured = std::vector<SampleMeasures>();
          slots[k % window].row.pedigree = std::vector<PedigreeRow>();
        }
        if (progress && now_done != reported) progress(reported = now_done, total);
        lock.lock();
        for (std::size_t k = from; k < ready; ++k) finished[k % window] = 0;
        given = ready;
        if (refused) halted = true;
        changed.notify_all();
        continue;
      }
      if (given == total) break;
      // Everything handed out is done and has gone out: the rows given are
      // all the runs begun (or those before the first abandoned).
      if (halted && running == 0 && (given == next || cut)) break;
      changed.wait_for(lock, std::chrono::milliseconds(100));
    }
    halted = true;
    changed.notify_all();
  }
  for (std::thread& t : threads) t.join();
  return given;
}

void WriteExperimentHeader(const Grid& grid, std::FILE* out, const Measures& measures) {
  if (measures.empty()) {
    std::fputs(grid.HeaderColumns().c_str(), out);
    WriteSweepHeader(out);
    return;
  }
  std::fprintf(out, "%sseed,end,end_tick,population,mean_strength%s\n", grid.HeaderColumns().c_str(),
               MeasureHeader(measures, true).c_str());
}

std::string ExperimentRowText(const std::string& lead, const SweepRow& r, const Measures& measures) {
  // As WriteSweepRow prints it.
  char text[128];
  std::snprintf(text, sizeof text, "%llu,%s,%d,%d,%.6f", static_cast<unsigned long long>(r.seed), EndName(r.result.outcome), r.result.end_tick,
                r.result.population, r.result.mean_strength);
  if (measures.empty()) return lead + text + "\n";
  return lead + text + RowMeasureText(measures, r.measures) + "\n";
}

bool WriteExperimentRow(const std::string& lead, const SweepRow& row, std::FILE* out, const Measures& measures) {
  if (lead.empty() && measures.empty()) return WriteSweepRow(row, out);
  return std::fputs(ExperimentRowText(lead, row, measures).c_str(), out) >= 0;
}

std::string SampleRowText(const std::string& lead, std::uint64_t seed, const PopulationSample& s, bool exact,
                          const Measures& measures, const SampleMeasures* m) {
  // As WriteSampleRows (or WriteExactSampleRows) prints it.
  char text[128];
  std::snprintf(text, sizeof text, exact ? "%llu,%d,%d,%.17g" : "%llu,%d,%d,%.6f", static_cast<unsigned long long>(seed), s.tick, s.population,
                s.mean_strength);
  if (measures.empty() || m == nullptr) return lead + text + "\n";
  return lead + text + SampleMeasureText(measures, *m, exact) + "\n";
}

void WriteExperimentSamplesHeader(const Grid& grid, std::FILE* out) {
  std::fprintf(out, "%sseed,tick,population,mean_strength\n", grid.HeaderColumns().c_str());
}

}  // namespace quorblet
