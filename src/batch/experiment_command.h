// The batch runner's sweeps and experiments, from its options: run here
// (rows on standard output, or appended to a resumed file), one shard into
// a folder, the merge of a folder's shards, or the whole submitted to Slurm.
#pragma once

#include <string>

#include "batch/options.h"
#include "batch/provenance.h"
#include "run/experiment.h"
#include "words/result.h"

namespace quorblet {

class ExperimentOutputs;

// What every mode is given.
struct ExperimentCommand {
  const char* program = "";
  const BatchOptions* options = nullptr;
  ExperimentPlan plan;
  bool progress = false;  // standard error is a terminal to show progress on
  int argc = 0;
  const char* const* argv = nullptr;
};

// The report and the summary the options ask for, opened before any run
// (the report first), for the experiment's rows and for the merge of its
// shards alike.
Result<> OpenReportAndSummary(const BatchOptions& o, const ExperimentPlan& plan, ExperimentOutputs* outputs);

// Runs the options' sweep or experiment; the program's exit status.
int RunExperimentCommand(const char* program, const BatchOptions& o, bool progress, int argc, const char* const* argv);

// Submits the whole to Slurm (slurm.cpp); the shard and the merge are
// shard.h's and merge.h's.
int SubmitToSlurm(const ExperimentCommand& c);

// What the records of the options' files name (the rows: the resumed file,
// or standard output's when it is a regular file).
RecordedOutputs OutputsOf(const BatchOptions& o);

// Standard output, when it is a regular file, taken for this run alone
// (before the samples are emptied, so that a second run on the same files
// is refused first); then, before the first row, its record, or where the
// rows are added to lines already there, no record (the one there no longer
// tells what they are). The taking's failure is a refusal, the record's a
// failed write.
Result<> TakeRows();
Result<> RecordRows(const ExperimentPlan& plan, const RecordedOutputs& outputs);

// The outputs put in place (ExperimentOutputs::Finish), then standard
// output flushed: the status of the first that could not be written, after
// its one line, else 0.
int FinishOutputs(const char* program, ExperimentOutputs& outputs, const ExperimentPlan& plan);

// A shard's files in the folder of the parts: "part-K-of-N.csv" and
// "part-K-of-N.samples.csv", each starting with StampLine.
std::string PartName(std::int64_t k, std::int64_t n, bool samples);
std::string StampLine(const std::string& stamp, std::int64_t k, std::int64_t n);

}  // namespace quorblet
