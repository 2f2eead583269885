// The files a sweep writes besides its rows: every world's population
// samples in one long CSV, and the report picture of the ensemble. Both are
// opened before the first run, fed the rows in seed order as they come, and
// appear whole or not at all.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "run/ensemble.h"
#include "report/report.h"
#include "run/sweep.h"
#include "output/output_file.h"

namespace quorblet {

class SweepFiles {
 public:
  // Opens the files asked for (an empty path asks for none). False, with
  // the one line on standard error, when one cannot be written.
  bool Open(const char* program, const std::string& samples, const std::string& report);

  // Whether the sweep's rows must bring their samples.
  bool wants_samples() const { return samples_ != nullptr || ensemble_.has_value(); }

  // One row, in seed order: its samples written (and flushed) and counted.
  // False once the samples file can no longer be written.
  bool Take(const SweepRow& row);

  // Draws and writes the report of the rows taken and puts both files in
  // place. 0, or the status of the first file that could not be written
  // (with its line on standard error).
  int Finish(const ReportHeading& heading);

 private:
  const char* program_ = "";
  std::string samples_path_, report_path_;
  std::unique_ptr<OutputFile> samples_, report_;
  std::optional<Ensemble> ensemble_;
  bool failed_ = false;
  std::string reason_;
};

}  // namespace quorblet
