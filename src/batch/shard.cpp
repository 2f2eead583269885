// One shard: the K-th of N parts of an experiment's runs, its rows (and
// samples) written into the folder of the parts, each file stamped with the
// experiment and put in place whole once the part is done; an interrupted
// shard writes no part.
#include "batch/shard.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "batch/experiment_command.h"
#include "batch/experiment_outputs.h"
#include "batch/experiment_plan.h"
#include "batch/provenance.h"
#include "output/interrupt.h"
#include "output/output_file.h"
#include "output/report.h"

namespace quorblet {

int RunShard(const ExperimentCommand& c) {
  const BatchOptions& o = *c.options;
  const std::int64_t k = o.experiment.shard_k, n = o.experiment.shard_n;
  const std::filesystem::path dir(o.experiment.out);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::string stamp = StampLine(ExperimentStamp(c.plan), k, n);
  const bool samples = !o.samples.empty() || !o.report.empty() || !o.summary.empty();

  const std::string rows_path = (dir / PartName(k, n, false)).string();
  const std::string samples_path = (dir / PartName(k, n, true)).string();
  auto opened = OutputFile::Open(rows_path);
  if (!opened)
    return Tell(c.program, CannotWrite(Named("the part", rows_path), opened.failure().line, Status::refused));
  const std::unique_ptr<OutputFile> rows = std::move(*opened);
  std::unique_ptr<OutputFile> samples_file;
  if (samples) {
    auto samples_opened = OutputFile::Open(samples_path);
    if (!samples_opened) {
      return Tell(c.program,
                  CannotWrite(Named("the part", samples_path), samples_opened.failure().line, Status::refused));
    }
    samples_file = std::move(*samples_opened);
    std::fputs(stamp.c_str(), samples_file->file());
    std::fputs(SamplesHeader(c.plan.grid, c.plan.measures).c_str(), samples_file->file());
  }
  std::fputs(stamp.c_str(), rows->file());
  std::fputs(RowsHeader(c.plan.grid, c.plan.measures).c_str(), rows->file());

  ExperimentOutputs outputs(c.program, c.plan);
  outputs.RowsTo(rows->file(), Named("the part", rows_path));
  if (samples_file) outputs.SamplesTo(samples_file->file(), Named("the part", samples_path), true);
  ExperimentPlan plan = c.plan;
  plan.samples = samples;
  plan.abandon = AbandonFlag();
  const RunSelection runs = ShardRuns(plan.Runs(), static_cast<std::size_t>(k), static_cast<std::size_t>(n));
  const std::size_t given = RunExperiment(
      plan, runs, [&](const ExperimentRow& r) { return outputs.Take(r); }, [] { return Interrupted(); },
      [&](std::size_t done, std::size_t total) {
        if (c.progress)
          std::fprintf(stderr, "\rpart %lld of %lld: runs %zu/%zu   ", static_cast<long long>(k),
                       static_cast<long long>(n), done, total);
      });
  if (c.progress) std::fprintf(stderr, "\r\033[K");
  if (given < runs.count) {
    // Not whole: no part at all, so that the merge finds it missing.
    if (const int status = outputs.Finish("")) return status;
    std::fprintf(stderr, "%s: interrupted: part %lld of %lld not written (%zu of %zu runs done)\n", c.program,
                 static_cast<long long>(k), static_cast<long long>(n), given, runs.count);
    return Interrupted() ? InterruptStatus() : ExitCode(Status::failed);
  }
  if (const int status = outputs.Finish("")) return status;
  // The samples first: a part's rows in place mean its samples are too.
  if (samples_file) {
    if (const Result<> done = samples_file->Commit(); !done)
      return CannotWrite(c.program, Named("the part", samples_path), done.failure().line);
  }
  if (const Result<> done = rows->Commit(); !done)
    return CannotWrite(c.program, Named("the part", rows_path), done.failure().line);
  // What made the part, led by its stamp (told apart from another part's).
  const std::string record_path = RecordPath(rows_path);
  auto record = OutputFile::OpenOwn(record_path);
  if (!record) return CannotWrite(c.program, Named("the record", record_path), record.failure().line);
  std::fputs((stamp + ExperimentRecord(c.plan)).c_str(), (*record)->file());
  if (const Result<> done = (*record)->Commit(); !done)
    return CannotWrite(c.program, Named("the record", record_path), done.failure().line);
  std::fputs(outputs.all()
                 .Line(static_cast<std::int64_t>(runs.count), "part " + std::to_string(k) + " of " + std::to_string(n))
                 .c_str(),
             stderr);
  return ExitCode(Status::done);
}

}  // namespace quorblet
