// Resuming: both files read in step, run by run, then cut back to the end
// of the last run whose row and samples are both whole.
#include "batch/resume.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "batch/experiment_plan.h"
#include "batch/row_reader.h"
#include "output/output_file.h"
#include "output/read_file.h"
#include "output/report.h"

namespace quorblet {

namespace {

// "cannot resume the rows 'F': WHY".
Failure CannotResume(const std::string& what, const std::string& why) {
  return Refused("cannot resume " + what + ": " + why);
}

// Cuts f back to length bytes and puts it at its end, ready to be appended to.
bool CutAt(std::FILE* f, std::int64_t length) {
  // The order counts: ftruncate works on the descriptor below the stream, so buffered data is
  // flushed first. It does not move the file position, and a stream open for update needs a seek
  // between reading and writing, so the fseek serves both.
  return std::fflush(f) == 0 && ftruncate(fileno(f), length) == 0 && std::fseek(f, 0, SEEK_END) == 0;
}

}  // namespace

// Closes the files after a refused Open too. What rows() and samples() return is valid only while
// this object lives.
Resumed::~Resumed() {
  if (rows_) std::fclose(rows_);
  if (samples_) std::fclose(samples_);
}

Result<> Resumed::Open(const ExperimentPlan& plan, const std::string& rows_path, const std::string& samples_path,
                       ExperimentOutputs& outputs) {
  const std::string rows_what = Named("the rows", rows_path);
  const std::string samples_what = Named("the samples", samples_path);
  std::string error;
  const Result<std::FILE*> rows_file = OpenStreamToRead(rows_path, true, Source::regular);
  if (!rows_file) return CannotResume(rows_what, rows_file.failure().line);
  rows_ = *rows_file;
  if (!samples_path.empty()) {
    const Result<std::FILE*> samples_file = OpenStreamToRead(samples_path, true, Source::regular);
    if (!samples_file) return CannotResume(samples_what, samples_file.failure().line);
    samples_ = *samples_file;
  }
  // Carried on by this run alone: another on the same files is refused.
  if (Result<> taken = TakeForWriting(fileno(rows_)); !taken) return CannotResume(rows_what, taken.failure().line);
  if (samples_) {
    if (Result<> taken = TakeForWriting(fileno(samples_)); !taken)
      return CannotResume(samples_what, taken.failure().line);
  }
  RowReader rows(rows_, plan);
  std::optional<SamplesReader> samples;
  if (samples_) samples.emplace(samples_, plan);

  // A header cut short is written again, whole.
  const Read rows_header = rows.Header(&error);
  if (rows_header == Read::Bad) return CannotResume(rows_what, error);
  bool headers_whole = rows_header == Read::Line;
  if (samples) {
    const Read samples_header = samples->Header(&error);
    if (samples_header == Read::Bad) return CannotResume(samples_what, error);
    headers_whole = headers_whole && samples_header == Read::Line;
  }
  std::int64_t rows_end = rows.lines().offset();
  std::int64_t samples_end = samples ? samples->lines().offset() : 0;
  if (headers_whole) {
    const std::size_t runs = plan.Runs();
    ExperimentRow r;
    std::string text;
    for (; done_ < runs; ++done_) {
      r.run = done_;
      r.point = plan.PointOf(done_);
      const Read got = rows.Next(done_, &r.row, &text, &error);
      if (got == Read::Bad) return CannotResume(rows_what, error);
      if (got != Read::Line) break;
      if (samples) {
        const Read s = samples->Next(done_, r.row.result.end_tick, &r.row.samples, &text, &error, &r.row.measured);
        if (s == Read::Bad) return CannotResume(samples_what, error);
        if (s != Read::Line) break;  // its row is done again, with its samples
      }
      outputs.Count(r);
      rows_end = rows.lines().offset();
      if (samples) samples_end = samples->lines().offset();
    }
    if (done_ == runs) {
      std::string line;
      if (rows.lines().Next(&line) != Read::End) {
        return CannotResume(rows_what, "it holds more rows than the experiment's " + std::to_string(runs) + " runs");
      }
      if (samples && samples->lines().Next(&line) != Read::End) {
        return CannotResume(samples_what, "it holds more samples than the experiment's runs take");
      }
    }
  } else {
    done_ = 0;
    rows_end = samples_end = 0;
  }
  errno = 0;
  if (!CutAt(rows_, rows_end)) return CannotResume(rows_what, std::strerror(errno ? errno : EIO));
  if (samples_ && !CutAt(samples_, samples_end)) return CannotResume(samples_what, std::strerror(errno ? errno : EIO));
  if (rows_end == 0) std::fputs(RowsHeader(plan.grid, plan.measures).c_str(), rows_);
  if (samples_ && samples_end == 0) std::fputs(SamplesHeader(plan.grid, plan.measures).c_str(), samples_);
  return {};
}

}  // namespace quorblet
