// The batch runner's sweeps and experiments, from its options: run here
// (rows on standard output, or appended to a resumed file), one shard into
// a folder, the merge of a folder's shards, or the whole submitted to Slurm.
#pragma once

#include <string>

#include "batch/options.h"
#include "run/experiment.h"

namespace quorblet {

// What every mode is given.
struct ExperimentCommand {
  const char* program = "";
  const BatchOptions* options = nullptr;
  ExperimentPlan plan;
  bool progress = false;  // standard error is a terminal to show progress on
  int argc = 0;
  const char* const* argv = nullptr;
};

// Runs the options' sweep or experiment; the program's exit status.
int RunExperimentCommand(const char* program, const BatchOptions& o, bool progress, int argc,
                         const char* const* argv);

// Submits the whole to Slurm (slurm.cpp); the shard and the merge are
// shard.h's and merge.h's.
int SubmitToSlurm(const ExperimentCommand& c);

// Writes the record of what made them beside the rows (when standard
// output is a regular file), the samples and the summary (when regular
// files); 0, or
// the status after the one line.
int WriteRecords(const char* program, const ExperimentPlan& plan, const std::string& samples,
                 const std::string& summary);

// A shard's files in the folder of the parts: "part-K-of-N.csv" and
// "part-K-of-N.samples.csv", each starting with StampLine.
std::string PartName(std::int64_t k, std::int64_t n, bool samples);
std::string StampLine(const std::string& stamp, std::int64_t k, std::int64_t n);

}  // namespace quorblet
