// Sweeps and experiments run here: the rows streamed to standard output (or
// appended to the file being resumed), the samples, the report, the summary.
#include "batch/experiment_command.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "batch/experiment_outputs.h"
#include "batch/experiment_plan.h"
#include "batch/merge.h"
#include "batch/provenance.h"
#include "batch/resume.h"
#include "batch/shard.h"
#include "output/interrupt.h"
#include "output/report.h"
#include "run/seed_names.h"

namespace quorblet {

namespace {

}  // namespace

int WriteRecords(const char* program, const ExperimentPlan& plan, const std::string& samples,
                 const std::string& summary) {
  std::string error;
  for (const std::string& file : FilesWithRecords(samples, summary)) {
    if (!WriteRecord(file, plan, &error)) return CannotWrite(program, Named("the record", RecordPath(file)), error);
  }
  return 0;
}

namespace {

int RunHere(const ExperimentCommand& c) {
  const BatchOptions& o = *c.options;
  const ExperimentPlan& plan = c.plan;
  ExperimentOutputs outputs(c.program, plan);
  Resumed resumed;
  const bool resuming = !o.experiment.resume.empty();
  if (resuming) {
    // Both files must show they are this experiment's before either is touched.
    for (const auto& [kind, path] : {std::pair{"the rows", o.experiment.resume}, std::pair{"the samples", o.samples}}) {
      if (path.empty()) continue;
      if (const std::string why = CheckRecord(path, plan); !why.empty()) {
        std::fprintf(stderr, "%s: cannot resume %s: %s\n", c.program, Printable(Named(kind, path)).c_str(),
                     Printable(why).c_str());
        return 2;
      }
    }
  }
  // The report's counts exist before the kept runs are counted into them.
  if (!o.report.empty() && !outputs.OpenReport(o.report, o.band_ci)) return 2;
  if (!o.summary.empty() && !outputs.OpenSummary(o.summary)) return 2;
  if (resuming) {
    if (const int status = resumed.Open(c.program, plan, o.experiment.resume, o.samples, outputs)) return status;
    outputs.RowsTo(resumed.rows(), Named("the rows", o.experiment.resume));
    if (resumed.samples()) outputs.SamplesTo(resumed.samples(), Named("the samples", o.samples));
  } else {
    outputs.RowsTo(stdout, "standard output");
    if (!o.samples.empty() && !outputs.OpenSamples(o.samples)) return 2;
    if (const int status = WriteRecords(c.program, plan, o.samples, o.summary)) return status;
  }
  if (!resuming) WriteExperimentHeader(plan.grid, stdout, plan.measures);

  ExperimentPlan run = plan;
  run.samples = outputs.wants_samples();
  run.abandon = AbandonFlag();  // a second signal: only the runs finished before are written
  // The progress line only while the rows go elsewhere than the terminal.
  const bool progress = c.progress && (resuming || !isatty(STDOUT_FILENO));
  const char* what = plan.grid.empty() ? "seeds" : "runs";
  const RunSelection runs = Skip(AllRuns(plan.Runs()), resumed.done());
  RunExperiment(
      run, runs, [&](const ExperimentRow& r) { return outputs.Take(r); }, [] { return Interrupted(); },
      [&](std::size_t done, std::size_t total) {
        if (progress) std::fprintf(stderr, "\r%s %zu/%zu   ", what, resumed.done() + done, resumed.done() + total);
      });
  if (progress) std::fprintf(stderr, "\r\033[K");
  int status = outputs.Finish(NameSeeds(plan.seeds));
  std::string reason;
  if (!FinishStandardOutput(&reason) && status == 0) status = CannotWrite(c.program, "standard output", reason);
  if (status != 0) return status;
  outputs.WriteSummary(stderr, static_cast<std::int64_t>(plan.Runs()));
  // A signal that came once every run was done cut nothing short.
  const bool cut = outputs.all().runs() < static_cast<std::int64_t>(plan.Runs());
  return Interrupted() && cut ? InterruptStatus() : 0;
}

}  // namespace

std::string PartName(std::int64_t k, std::int64_t n, bool samples) {
  return "part-" + std::to_string(k) + "-of-" + std::to_string(n) + (samples ? ".samples.csv" : ".csv");
}

std::string StampLine(const std::string& stamp, std::int64_t k, std::int64_t n) {
  return "# quorblet-batch experiment " + stamp + ", part " + std::to_string(k) + " of " + std::to_string(n) + "\n";
}

int RunExperimentCommand(const char* program, const BatchOptions& o, bool progress, int argc,
                         const char* const* argv) {
  ExperimentCommand c;
  c.program = program;
  c.options = &o;
  c.progress = progress;
  c.argc = argc;
  c.argv = argv;
  std::string error;
  if (!MakeExperimentPlan(o, &c.plan, &error)) {
    std::fprintf(stderr, "%s: %s\n", program, error.c_str());
    return 2;
  }
  if (o.experiment.slurm != 0) return SubmitToSlurm(c);
  if (o.experiment.shard_n != 0) return RunShard(c);
  if (!o.experiment.merge.empty()) return RunMerge(c);
  return RunHere(c);
}

}  // namespace quorblet
