// Samples streamed world by world, the report drawn on a headless screen of
// its own at the end.
#include "batch/sweep_files.h"

#include <cerrno>
#include <cstring>

#include "output/report.h"
#include "platform/headless_backend.h"

namespace quorblet {

// Keeps a sweep's optional samples file and report picture from before the first run to the end.
// Open creates the files asked for, Take feeds each row to the ensemble and the samples file, and
// Finish draws the report and commits both. A failed write is remembered in failed_ and reported
// by Finish.
bool SweepFiles::Open(const char* program, const std::string& samples, const std::string& report) {
  program_ = program;
  samples_path_ = samples;
  report_path_ = report;
  std::string error;
  if (!samples.empty()) {
    samples_ = OutputFile::Open(samples, &error);
    if (!samples_) return CannotWrite(program, Named("the samples", samples), error), false;
    std::fprintf(samples_->file(), "seed,tick,population,mean_strength\n");
  }
  if (!report.empty()) {
    report_ = OutputFile::Open(report, &error);
    if (!report_) return CannotWrite(program, Named("the report", report), error), false;
    // The ensemble exists only once the report file is open, which is why Finish may dereference
    // it whenever report_ is set.
    ensemble_.emplace();
  }
  return true;
}

bool SweepFiles::Take(const SweepRow& row) {
  const WorldSamples world{row.samples, row.result.end_tick};
  if (ensemble_) ensemble_->Add(world, row.result);
  if (samples_ && !failed_) {
    std::FILE* f = samples_->file();
    errno = 0;
    // Flushing after every world shows a full disk at the row that hit it, not at the end of the
    // sweep. EIO stands in when no call has set errno.
    if (!WriteSampleRows(row.seed, world, f) || std::fflush(f) != 0 || std::ferror(f)) {
      failed_ = true;
      reason_ = std::strerror(errno != 0 ? errno : EIO);
    }
  }
  return !failed_;
}

int SweepFiles::Finish(const ReportHeading& heading) {
  int status = 0;
  std::string error;
  if (samples_) {
    // After a failed write the samples are not committed, but the report is still attempted.
    if (failed_) {
      status = CannotWrite(program_, Named("the samples", samples_path_), reason_);
    } else if (!samples_->Commit(&error)) {
      status = CannotWrite(program_, Named("the samples", samples_path_), error);
    }
  }
  if (report_) {
    HeadlessBackend backend;
    auto machine = std::make_unique<Machine>(backend);
    int driver = 0, mode = 0;
    machine->gfx.initgraph(&driver, &mode, "");
    DrawReport(*machine, *ensemble_, heading);
    const std::string note = heading.world.empty()
                                 ? ""
                                 : "QUORBLET ensemble of seeds " + heading.seeds +
                                       ", custom world: " + heading.world;
    if (!write_png(machine->gfx.screen(), report_->file(), &error, note) ||
        !report_->Commit(&error)) {
      const int s = CannotWrite(program_, Named("the report", report_path_), error);
      // The first failure's status is kept, though both failures get their line.
      if (status == 0) status = s;
    }
  }
  return status;
}

}  // namespace quorblet
