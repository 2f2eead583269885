// What made an experiment's files, kept beside each of them: the rows file
// FILE (standard output, when it is a regular file), the samples and the
// summary each get FILE.experiment.toml, an experiment file that makes them
// again (quorblet-batch --experiment FILE.experiment.toml), with the
// command and its outputs and the build (version, commit, compiler,
// platform) in its comments and the outputs in its [output] table. The CSV
// files stay plain tables that any reader takes as they are.
//
// A file carried on (--resume) must have its record, and the record must be
// the experiment's being run: its seeds, ticks, measures, every parameter of
// its world and its grid (not its comments nor its [output] table, so that
// a program built again carries the same files on). Where they differ the
// message says how. A shard's
// part has its record too, led by the part's own first line, so that a
// merge can tell how a part of another experiment differs.
#pragma once

#include <optional>
#include <string>

#include "run/experiment.h"

namespace quorblet {

// FILE.experiment.toml
std::string RecordPath(const std::string& file);

// The outputs of a run as its records name them: what each record is of,
// and the output options, in its [output] table (which --experiment reads
// for the band, and a resume does not compare).
struct RecordedOutputs {
  std::string rows;  // the rows' file, when standard output is one
  std::string samples, summary, report;
  bool band_ci = false;
  std::optional<std::int32_t> summary_at;  // --summary-at: a sample tick, or kSummaryAtEnd
};

// The experiment file of the plan: its comments naming the program, its
// build and the command with its outputs; of says which of them the record
// is of ("rows", "samples", "summary"; empty: none, no [output] table).
std::string ExperimentRecord(const ExperimentPlan& plan, const RecordedOutputs& outputs = {},
                             const std::string& of = "");

// The command that runs the plan again, "quorblet-batch --seeds ... ".
std::string ExperimentCommandLine(const ExperimentPlan& plan);

// Writes file's record (of its kind, as ExperimentRecord); false with the
// reason in *error.
bool WriteRecord(const std::string& file, const ExperimentPlan& plan, std::string* error,
                 const RecordedOutputs& outputs = {}, const std::string& of = "");

// Empty when file's record is the plan's; else why not: its record is
// missing or unreadable, or how the two experiments differ.
std::string CheckRecord(const std::string& file, const ExperimentPlan& plan);

// How the experiment of an experiment file's text differs from the plan's,
// "velocity 1 there, 2 here; ..." (at most four, then how many more);
// empty when it does not.
std::string RecordDifferences(const std::string& record, const ExperimentPlan& plan);

// The regular file standard output writes to, when it is one.
std::optional<std::string> StandardOutputFile();

}  // namespace quorblet
