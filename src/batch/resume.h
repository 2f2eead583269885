// Carrying an interrupted experiment on: its rows file (and samples file)
// read back, every whole run in them kept and counted, whatever follows
// the last whole run (a torn line, a row whose samples were cut short)
// dropped, and the files left open at their ends to take the rest.
#pragma once

#include <cstdio>
#include <string>

#include "batch/experiment_outputs.h"
#include "run/experiment.h"
#include "words/result.h"

namespace quorblet {

class Resumed {
 public:
  Resumed() = default;
  ~Resumed();
  Resumed(const Resumed&) = delete;
  Resumed& operator=(const Resumed&) = delete;

  // Reads rows_path (and samples_path, unless empty) as the files of plan's
  // experiment: each whole run counted into outputs. It worked when they
  // can be carried on; else refused, "cannot resume ..." (not this
  // experiment's header or rows, a file that cannot be read or written).
  Result<> Open(const ExperimentPlan& plan, const std::string& rows_path, const std::string& samples_path,
                ExperimentOutputs& outputs);

  std::size_t done() const { return done_; }
  std::FILE* rows() const { return rows_; }
  std::FILE* samples() const { return samples_; }

 private:
  std::FILE* rows_ = nullptr;
  std::FILE* samples_ = nullptr;
  std::size_t done_ = 0;
};

}  // namespace quorblet
