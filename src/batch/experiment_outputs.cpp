// The rows and samples written and flushed run by run, the report and the
// summary counted as they come.
#include "batch/experiment_outputs.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "batch/experiment_plan.h"
#include "batch/provenance.h"
#include "cli/cli.h"
#include "output/report.h"
#include "platform/screenshot.h"
#include "report/experiment_report.h"
#include "report/picture_format.h"
#include "report/plan_report.h"
#include "report/raster_picture.h"
#include "report/report.h"
#include "report/svg_canvas.h"
#include "run/pedigree.h"

namespace quorblet {

namespace {

// Fans one stream of runs out to row, sample and pedigree streams and to tallies held in memory.
// The RowsTo, SamplesTo and Open calls come first; Take then counts a run through Count and writes
// it, while Count alone serves runs already on file. A point is taken as finished when a row of
// another point arrives, so the rows of one point must come together. A failed write leaves a flag
// and a reason drawn from errno, that stream gets nothing more, and Finish tells it and settles
// the exit status. WriteSummary closes the last point and prints the tallies.
std::string Reason() { return std::strerror(errno != 0 ? errno : EIO); }

}  // namespace

// Keeps the pointer and the reference, not copies: both must outlive this object.
ExperimentOutputs::ExperimentOutputs(const char* program, const ExperimentPlan& plan)
    : program_(program), plan_(plan) {}

ExperimentOutputs::~ExperimentOutputs() {
  // The one stream closed by hand; rows_ and samples_ are only borrowed.
  if (point_lines_) std::fclose(point_lines_);
}

Result<> ExperimentOutputs::OpenSamples(const std::string& path) {
  auto opened = OutputFile::OpenInPlace(path);
  if (!opened) return CannotWrite(Named("the samples", path), opened.failure().line, Status::refused);
  samples_file_ = std::move(*opened);
  // Borrowed from samples_file_, so that Take writes the same way whether the stream was opened
  // here or given to SamplesTo.
  samples_ = samples_file_->file();
  samples_what_ = Named("the samples", path);
  // Emptied first, then its record, then its lines: whatever stops the run,
  // the record beside is the one of the lines there.
  if (samples_file_->in_place()) {
    // The record is made from records_, so Records must be called before this.
    if (const Result<> written = WriteRecord(path, plan_, records_, "samples"); !written)
      return CannotWrite(Named("the record", RecordPath(path)), written.failure().line, Status::refused);
  }
  // The result is not looked at here: a failed write sets the stream's error flag, which stays set
  // for the ferror in Take.
  std::fputs(SamplesHeader(plan_.grid, plan_.measures).c_str(), samples_);
  return {};
}

// Leaves samples_file_ empty, so Finish has nothing to commit, and writes no header: the caller
// has seen to both.
void ExperimentOutputs::SamplesTo(std::FILE* samples, const std::string& what, bool exact) {
  samples_ = samples;
  samples_what_ = what;
  exact_samples_ = exact;
}

Result<> ExperimentOutputs::OpenReport(const std::string& path, bool ci, const std::vector<std::int64_t>& points) {
  report_ci_ = ci;
  report_points_ = PointsWord(points);
  auto opened = OutputFile::Open(path);
  if (!opened) return CannotWrite(Named("the report", path), opened.failure().line, Status::refused);
  report_file_ = std::move(*opened);
  report_what_ = Named("the report", path);
  // Exactly one of the two is made, and Count and Finish tell the kind of report by which one is
  // there.
  if (plan_.grid.empty()) {
    ensemble_.emplace();
    ensemble_->CountMeasures(plan_.measures);
  } else {
    std::vector<std::size_t> picked;
    // From counting at 1 to an index at 0: point 3 becomes 2. The caller must give 1 or more,
    // since 0 would wrap round to the largest size_t.
    for (const std::int64_t p : points) picked.push_back(static_cast<std::size_t>(p - 1));
    comparison_.emplace(plan_.grid, plan_.world, plan_.measures, picked);
  }
  return {};
}

Result<> ExperimentOutputs::OpenSummary(const std::string& path, std::int32_t at, bool paired) {
  auto opened = OutputFile::Open(path);
  if (!opened) return CannotWrite(Named("the summary", path), opened.failure().line, Status::refused);
  summary_file_ = std::move(*opened);
  summary_what_ = Named("the summary", path);
  summary_.emplace(plan_.measures, at, paired);
  std::fputs(summary_->Header(plan_.grid).c_str(), summary_file_->file());
  return {};
}

Result<> ExperimentOutputs::OpenPedigree(const std::string& path) {
  auto opened = OutputFile::Open(path);
  if (!opened) return CannotWrite(Named("the pedigree", path), opened.failure().line, Status::refused);
  pedigree_file_ = std::move(*opened);
  pedigree_what_ = Named("the pedigree", path);
  // Take puts the same columns before each pedigree row, the point's, the seed and a comma; change
  // the two together.
  std::fprintf(pedigree_file_->file(), "%sseed,%s\n", plan_.grid.HeaderColumns().c_str(), PedigreeHeader().c_str());
  return {};
}

// Does nothing when no point is open, so WriteSummary may call it whether or not a run ever came.
void ExperimentOutputs::ClosePoint() {
  if (!in_point_) return;
  if (!point_lines_) point_lines_ = std::tmpfile();  // removed when closed
  if (point_lines_) {
    // A point is planned to run once per seed, so the number of seeds is what its tally is held
    // against.
    std::fputs(point_tally_.Line(static_cast<std::int64_t>(plan_.seeds.size()), plan_.grid.Label(point_)).c_str(),
               point_lines_);
  }
  in_point_ = false;
  point_tally_ = Tally();
}

void ExperimentOutputs::TakeSummary() {
  // The grid can change the world from point to point, so the capacity is asked for the point
  // being summed, before summary_point_ moves on.
  const int capacity = plan_.grid.World(plan_.world, summary_point_).capacity;
  std::fputs(summary_->Take(plan_.grid.Columns(summary_point_), capacity).c_str(), summary_file_->file());
}

void ExperimentOutputs::Count(const ExperimentRow& r) {
  all_.Add(r.row, plan_.measures);
  if (!plan_.grid.empty()) {
    // Closed before point_ is overwritten, as the line needs the old label. With rows of points 0,
    // 0, 1, the third row closes point 0 and starts point 1.
    if (in_point_ && r.point != point_) ClosePoint();
    point_ = r.point;
    in_point_ = true;
    point_tally_.Add(r.row, plan_.measures);
  }
  if (summary_) {
    // Has a flag of its own because a summary is also made without a grid, where in_point_ is
    // never set.
    if (summary_open_ && r.point != summary_point_) TakeSummary();
    summary_point_ = r.point;
    summary_open_ = true;
    summary_->Add(r.row);
  }
  if (ensemble_ || comparison_) {
    // The numbers as run (or as read back from a resumed file or a part).
    const WorldSamples world{r.row.samples, r.row.result.end_tick, plan_.sample_every};
    if (ensemble_) ensemble_->Add(world, r.row.result, r.row.measured);
    if (comparison_) comparison_->Add(r.point, world, r.row.result, r.row.measured);
  }
}

bool ExperimentOutputs::Take(const ExperimentRow& r) {
  // Counted before any write, so the tallies hold this run even when its row cannot be written.
  Count(r);
  const std::string lead = plan_.grid.Columns(r.point);
  if (!rows_failed_) {
    // Cleared so that an older error is not given as the reason; if the failure sets none, Reason
    // falls back to EIO.
    errno = 0;
    if (!WriteExperimentRow(lead, r.row, rows_, plan_.measures) || std::fflush(rows_) != 0 || std::ferror(rows_)) {
      rows_failed_ = true;
      rows_reason_ = Reason();
    }
  }
  if (samples_ && !samples_failed_) {
    errno = 0;
    const WorldSamples world{r.row.samples, r.row.result.end_tick, plan_.sample_every};
    const bool written =
        WriteSampleRows(lead, r.row.seed, world, samples_, exact_samples_, plan_.measures, r.row.measured);
    if (!written || std::fflush(samples_) != 0 || std::ferror(samples_)) {
      samples_failed_ = true;
      samples_reason_ = Reason();
    }
  }
  if (pedigree_file_ && !pedigree_failed_) {
    errno = 0;
    // Not flushed run by run as the rows and samples are: this file is put in place only by the
    // commit in Finish.
    if (!WritePedigreeRows(lead + std::to_string(r.row.seed) + ",", r.row.pedigree, pedigree_file_->file()) ||
        std::ferror(pedigree_file_->file())) {
      pedigree_failed_ = true;
      pedigree_reason_ = Reason();
    }
  }
  // The flags are never cleared, so after one failure every later call returns false too.
  return !rows_failed_ && !samples_failed_ && !pedigree_failed_;
}

int ExperimentOutputs::Finish(const std::string& seeds) {
  int status = ExitCode(Status::done);
  // Tells every failure but keeps the status of the first, so the order of the blocks below
  // decides the exit status.
  const auto fail = [&](const std::string& what, const std::string& reason) {
    const int s = CannotWrite(program_, what, reason);
    if (status == ExitCode(Status::done)) status = s;
  };
  if (rows_failed_) fail(rows_what_, rows_reason_);
  if (samples_failed_) {
    fail(samples_what_, samples_reason_);
  } else if (samples_file_) {
    if (const Result<> committed = samples_file_->Commit(); !committed) fail(samples_what_, committed.failure().line);
  }
  if (pedigree_failed_) {
    fail(pedigree_what_, pedigree_reason_);
  } else if (pedigree_file_) {
    if (const Result<> committed = pedigree_file_->Commit(); !committed) fail(pedigree_what_, committed.failure().line);
  }
  if (summary_file_) {
    // The last point has no later row to close it. With no runs at all, the summary is its header
    // alone.
    if (summary_open_) TakeSummary();
    summary_open_ = false;
    // The old record goes before the old summary, the new one follows the
    // new summary: never one beside a summary it did not make.
    const std::string& path = summary_file_->path();
    const bool recorded = !summary_file_->direct();
    if (recorded) std::remove(RecordPath(path).c_str());
    if (const Result<> committed = summary_file_->Commit(); !committed) {
      fail(summary_what_, committed.failure().line);
    } else if (recorded) {
      if (const Result<> written = WriteRecord(path, plan_, records_, "summary"); !written)
        fail(Named("the record", RecordPath(path)), written.failure().line);
    }
  }
  if (report_file_) {
    const bool svg = report::PictureFormatOf(report_file_->path()) == report::PictureFormat::svg;
    const PlanReport plan_report{&plan_,
                                 seeds,
                                 report_ci_,
                                 report_points_,
                                 ensemble_ ? &*ensemble_ : nullptr,
                                 comparison_ ? &*comparison_ : nullptr,
                                 0};
    // What makes it again, by which program.
    const report::SvgAbout about = PlanReportAbout(plan_report, svg, std::string("quorblet-batch ") + cli::Version());
    // Shared by both formats, so that they show the same picture.
    const auto draw = [&](report::Canvas& canvas) { DrawPlanReport(canvas, plan_report); };
    const int height = PlanReportHeight(plan_report);
    Result<> written;
    if (svg) {
      report::SvgCanvas canvas(kScreenWidth, height);
      draw(canvas);
      errno = 0;
      const std::string doc = canvas.Document(about);
      if (std::fwrite(doc.data(), 1, doc.size(), report_file_->file()) != doc.size()) written = Failed(Reason());
    } else {
      const std::vector<std::uint8_t> pixels = report::DrawRaster(height, draw);
      written = write_png_rows(pixels.data(), height, report_file_->file(), about.description);
    }
    // Committed only after a full write, so a picture cut short is not put in place.
    if (written) written = report_file_->Commit();
    if (!written) fail(report_what_, written.failure().line);
  }
  return status;
}

void ExperimentOutputs::WriteSummary(std::FILE* out, std::int64_t planned) {
  ClosePoint();
  // Moving to the start is also what lets a stream just written to be read.
  if (point_lines_ && std::fseek(point_lines_, 0, SEEK_SET) == 0) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, point_lines_)) > 0;) std::fwrite(buffer, 1, n, out);
  }
  std::fputs(all_.Line(planned).c_str(), out);
}

}  // namespace quorblet
