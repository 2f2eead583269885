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
#include "output/output_file.h"
#include "output/report.h"
#include "run/seed_names.h"

namespace quorblet {

RecordedOutputs OutputsOf(const BatchOptions& o) {
  RecordedOutputs r;
  if (!o.experiment.resume.empty()) r.rows = o.experiment.resume;
  else if (const auto rows = StandardOutputFile()) r.rows = *rows;
  r.samples = o.samples;
  r.summary = o.summary;
  r.report = o.report;
  r.choices = o.choices;
  return r;
}

Result<> TakeRows() {
  const auto rows = StandardOutputFile();
  if (!rows) return {};
  // Refused before the run, as a place that cannot be written is.
  const Result<> taken = TakeForWriting(STDOUT_FILENO);
  if (!taken) return CannotWrite(Named("the rows", *rows), taken.failure().line, Status::refused);
  return {};
}

Result<> RecordRows(const ExperimentPlan& plan, const RecordedOutputs& outputs) {
  const auto rows = StandardOutputFile();
  if (!rows) return {};
  struct stat st {};
  if (fstat(STDOUT_FILENO, &st) == 0 && st.st_size > 0) {
    // Added to the end of other lines: no record tells what they are.
    std::remove(RecordPath(*rows).c_str());
    return {};
  }
  if (const Result<> written = WriteRecord(*rows, plan, outputs, "rows"); !written)
    return CannotWrite(Named("the record", RecordPath(*rows)), written.failure().line);
  return {};
}

Result<> OpenReportAndSummary(const BatchOptions& o, const ExperimentPlan& plan, ExperimentOutputs* outputs) {
  if (!o.report.empty()) {
    if (Result<> opened = outputs->OpenReport(o.report, o.choices.band_ci, o.choices.points); !opened) return opened;
  }
  const std::int32_t summary_at = o.choices.summary_at.value_or(DefaultSummaryTick(plan.ticks, plan.sample_every));
  if (!o.summary.empty()) return outputs->OpenSummary(o.summary, summary_at, o.choices.paired);
  return {};
}

namespace {

// The report, the summary and the pedigree, opened before any run.
Result<> OpenOutputs(const BatchOptions& o, const ExperimentPlan& plan, ExperimentOutputs* outputs) {
  if (Result<> opened = OpenReportAndSummary(o, plan, outputs); !opened) return opened;
  if (!o.pedigree.empty()) return outputs->OpenPedigree(o.pedigree);
  return {};
}

bool Empty(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

bool Missing(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

int RunHere(const ExperimentCommand& c) {
  const BatchOptions& o = *c.options;
  const ExperimentPlan& plan = c.plan;
  ExperimentOutputs outputs(c.program, plan);
  Resumed resumed;
  const bool resuming = !o.experiment.resume.empty();
  // Rows with nothing in them (a run killed before its first line) hold no
  // experiment's runs: the files are started again, with their records.
  const bool afresh = resuming && Empty(o.experiment.resume);
  if (resuming) {
    // Both files must show they are this experiment's before either is
    // touched (an empty one shows nothing, and holds nothing to keep).
    for (const auto& [kind, path] : {std::pair{"the rows", o.experiment.resume}, std::pair{"the samples", o.samples}}) {
      if (path.empty() || Empty(path) || (afresh && Missing(path))) continue;
      if (const Result<> same = CheckRecord(path, plan); !same)
        return Tell(c.program, Refused("cannot resume " + Named(kind, path) + ": " + same.failure().line));
    }
  }
  outputs.Records(OutputsOf(o));
  // The report's counts exist before the kept runs are counted into them.
  if (const Result<> opened = OpenOutputs(o, plan, &outputs); !opened) return Tell(c.program, opened.failure());
  if (resuming) {
    // Samples killed before they were made are made now.
    if (afresh && !o.samples.empty() && Missing(o.samples)) {
      if (std::FILE* made = std::fopen(o.samples.c_str(), "wx")) std::fclose(made);
    }
    if (const Result<> open = resumed.Open(plan, o.experiment.resume, o.samples, outputs); !open)
      return Tell(c.program, open.failure());
    outputs.RowsTo(resumed.rows(), Named("the rows", o.experiment.resume));
    if (resumed.samples()) outputs.SamplesTo(resumed.samples(), Named("the samples", o.samples));
    for (const auto& [of, path] : {std::pair{"rows", o.experiment.resume}, std::pair{"samples", o.samples}}) {
      if (!afresh || path.empty()) continue;
      if (const Result<> written = WriteRecord(path, plan, OutputsOf(o), of); !written)
        return CannotWrite(c.program, Named("the record", RecordPath(path)), written.failure().line);
    }
  } else {
    outputs.RowsTo(stdout, "standard output");
    // The rows' file taken before the samples are emptied.
    if (const Result<> taken = TakeRows(); !taken) return Tell(c.program, taken.failure());
    if (!o.samples.empty()) {
      if (const Result<> opened = outputs.OpenSamples(o.samples); !opened) return Tell(c.program, opened.failure());
    }
    if (const Result<> recorded = RecordRows(plan, OutputsOf(o)); !recorded) return Tell(c.program, recorded.failure());
    WriteExperimentHeader(plan.grid, stdout, plan.measures);
  }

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
  if (const int status = FinishOutputs(c.program, outputs, plan); status != ExitCode(Status::done)) return status;
  outputs.WriteSummary(stderr, static_cast<std::int64_t>(plan.Runs()));
  // A signal that came once every run was done cut nothing short.
  const bool cut = outputs.all().runs() < static_cast<std::int64_t>(plan.Runs());
  return Interrupted() && cut ? InterruptStatus() : ExitCode(Status::done);
}

}  // namespace

// PartName(3, 8, true) gives part-3-of-8.samples.csv. The numbers are not padded, so in a listing
// by name part 10 comes before part 2.
std::string PartName(std::int64_t k, std::int64_t n, bool samples) {
  return "part-" + std::to_string(k) + "-of-" + std::to_string(n) + (samples ? ".samples.csv" : ".csv");
}

int FinishOutputs(const char* program, ExperimentOutputs& outputs, const ExperimentPlan& plan) {
  const int status = outputs.Finish(NameSeeds(plan.seeds));
  const Result<> finished = FinishStandardOutput();
  if (status != ExitCode(Status::done) || finished) return status;
  return CannotWrite(program, "standard output", finished.failure().line);
}

std::string StampLine(const std::string& stamp, std::int64_t k, std::int64_t n) {
  return "# quorblet-batch experiment " + stamp + ", part " + std::to_string(k) + " of " + std::to_string(n) + "\n";
}

int RunExperimentCommand(const char* program, const BatchOptions& o, bool progress, int argc, const char* const* argv) {
  ExperimentCommand c;
  c.program = program;
  c.options = &o;
  c.progress = progress;
  c.argc = argc;
  c.argv = argv;
  Result<ExperimentPlan> plan = MakeExperimentPlan(o);
  if (!plan) return Tell(program, plan.failure());
  c.plan = std::move(*plan);
  if (o.experiment.slurm != 0) return SubmitToSlurm(c);
  if (o.experiment.shard_n != 0) return RunShard(c);
  if (!o.experiment.merge.empty()) return RunMerge(c);
  return RunHere(c);
}

}  // namespace quorblet
