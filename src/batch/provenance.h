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
#include <vector>

#include "batch/output_choices.h"
#include "run/experiment.h"
#include "run/experiment_command_line.h"
#include "words/result.h"

namespace quorblet {

// FILE.experiment.toml
std::string RecordPath(const std::string& file);

// The outputs of a run as its records name them: what each record is of,
// and the output options, in its [output] table (which --experiment reads
// for the band and the summary's tick, and a resume does not compare).
struct RecordedOutputs {
  std::string rows;  // the rows' file, when standard output is one
  std::string samples, summary, report;
  OutputChoices choices;  // those of the summary and the report (the samples' cadence is the plan's)
};

// The longest command a record's comments show (longer ones, of worlds of
// many changes, are left out: no shell line takes them).
inline constexpr std::size_t kMostRecordCommandBytes = 64 << 10;

// The experiment file of the plan: its comments naming the program, its
// build and the command with its outputs; of says which of them the record
// is of ("rows", "samples", "summary"; empty: none, no [output] table).
std::string ExperimentRecord(const ExperimentPlan& plan, const RecordedOutputs& outputs = {},
                             const std::string& of = "");

// The files of an experiment that get a record: standard output's file
// (when it is a regular one), the samples and the summary when they are
// regular files or new ones (never "-", pipes, devices or names in /dev or
// /proc, which are written directly).
std::vector<std::string> FilesWithRecords(const std::string& samples, const std::string& summary);

// Writes file's record (of its kind, as ExperimentRecord) as a regular file
// of its own, never through a link; else the reason.
Result<> WriteRecord(const std::string& file, const ExperimentPlan& plan, const RecordedOutputs& outputs = {},
                     const std::string& of = "");

// Reads the record at path (RecordPath's): a regular file, within the
// bound of an experiment file; else the reason (errno ENOENT when it is
// not there).
Result<std::string> ReadRecord(const std::string& path);

// It worked when file's record is the plan's; else refused with why not:
// its record is missing, unreadable or damaged (cut short, not text), or
// how the two experiments differ.
Result<> CheckRecord(const std::string& file, const ExperimentPlan& plan);

// How the experiment of an experiment file's text differs from the plan's,
// "velocity 1 there, 2 here; ..." (at most four, then how many more);
// empty when it does not.
std::string RecordDifferences(const std::string& record, const ExperimentPlan& plan);

// The regular file standard output writes to, when it is one.
std::optional<std::string> StandardOutputFile();

}  // namespace quorblet
