// Where an experiment's rows go and what is made of them, fed the rows in
// the experiment's order as they come: the rows themselves (to standard
// output, a resumed file or a shard's part), the samples file, the report
// picture (one sweep's ensemble, or the points compared), and the summary
// of every run and of each point. The samples are streamed in place as the
// rows are, so that a run killed keeps them to be carried on; the report and
// the summary appear whole or not at all, made at the end. Each file that
// is a regular file gets its record (provenance.h): a streamed one before
// its first line, a whole one once it is in place, so that a record always
// lies beside the data it made.
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "batch/provenance.h"
#include "output/output_file.h"
#include "run/comparison.h"
#include "run/ensemble.h"
#include "run/experiment.h"
#include "run/point_summary.h"
#include "run/tally.h"
#include "words/result.h"

namespace quorblet {

class ExperimentOutputs {
 public:
  ExperimentOutputs(const char* program, const ExperimentPlan& plan);
  ~ExperimentOutputs();
  ExperimentOutputs(const ExperimentOutputs&) = delete;
  ExperimentOutputs& operator=(const ExperimentOutputs&) = delete;

  // The rows go to rows (not owned), named what in a message.
  void RowsTo(std::FILE* rows, const std::string& what) {
    rows_ = rows;
    rows_what_ = what;
  }
  // What the records of the files name.
  void Records(const RecordedOutputs& outputs) { records_ = outputs; }
  // A new samples file at path, streamed in place with its record written
  // before its header, or one already open and positioned (not owned).
  // Refused, "cannot write ...", when it cannot be written (as are the
  // others).
  Result<> OpenSamples(const std::string& path);
  // exact: the mean strengths in full, as a shard's part keeps them.
  void SamplesTo(std::FILE* samples, const std::string& what, bool exact = false);
  // The report picture at path; ci: its bands the 95 % interval of the mean;
  // points: those of the grid it draws (counted from 1), empty for the
  // default.
  Result<> OpenReport(const std::string& path, bool ci = false, const std::vector<std::int64_t>& points = {});
  // The summary table at path, taken at at (a sample tick, or
  // kSummaryAtEnd); paired: with the shares' intervals and the differences
  // from the first point.
  Result<> OpenSummary(const std::string& path, std::int32_t at, bool paired = false);
  // The pedigree at path, every run's rows after its seed, written whole.
  Result<> OpenPedigree(const std::string& path);
  // Whether the runs must bring their samples.
  bool wants_samples() const { return samples_ != nullptr || report_file_ != nullptr || summary_file_ != nullptr; }

  // A run done before (read back from a file): counted for the summary
  // and the report, not written.
  void Count(const ExperimentRow& r);
  // A run done now: counted and written. False once a write has failed.
  bool Take(const ExperimentRow& r);

  // Puts the samples file (when new) and the report in place. 0, or the
  // status of the first output that could not be written (its line on
  // standard error), the rows' included.
  int Finish(const std::string& seeds);
  // The summary: each point's line (when the grid has points), then the
  // line of every run, of planned runs.
  void WriteSummary(std::FILE* out, std::int64_t planned);
  const Tally& all() const { return all_; }

 private:
  void Write(const std::string& text, bool rows);
  void ClosePoint();
  void TakeSummary();  // the summed point's line

  const char* program_;
  const ExperimentPlan& plan_;
  RecordedOutputs records_;
  std::FILE* rows_ = nullptr;
  std::string rows_what_;
  std::FILE* samples_ = nullptr;
  std::string samples_what_;
  bool exact_samples_ = false;
  std::unique_ptr<OutputFile> samples_file_, report_file_, summary_file_, pedigree_file_;
  std::string pedigree_what_;
  bool pedigree_failed_ = false;
  std::string pedigree_reason_;
  std::string summary_what_;
  std::optional<PointSummary> summary_;
  bool summary_open_ = false;  // a point's runs are being summed
  std::size_t summary_point_ = 0;
  std::string report_what_;
  bool report_ci_ = false;
  std::string report_points_;             // --points as given back, or empty
  std::optional<Ensemble> ensemble_;      // a sweep's report
  std::optional<Comparison> comparison_;  // an experiment's
  // The summary: every run, and each point's as its runs come.
  Tally all_;
  std::size_t point_ = 0;
  bool in_point_ = false;
  Tally point_tally_;
  // The finished points' lines, kept in a file of their own until the end
  // (a grid may have a million points).
  std::FILE* point_lines_ = nullptr;
  // The first failed write.
  bool rows_failed_ = false, samples_failed_ = false;
  std::string rows_reason_, samples_reason_;
};

}  // namespace quorblet
