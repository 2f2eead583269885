// What made an experiment's files, kept beside each of them: the rows file
// FILE (standard output, when it is a regular file), the samples and the
// summary each get FILE.experiment.toml, an experiment file that makes them
// again (quorblet-batch --experiment FILE.experiment.toml) with the
// program's version and the command in its comments. The CSV files stay
// plain tables that any reader takes as they are.
//
// A file carried on (--resume) must have its record, and the record must be
// the experiment's being run: its seeds, ticks, measures, every parameter of
// its world and its grid. Where they differ the message says how. A shard's
// part has its record too, led by the part's own first line, so that a
// merge can tell how a part of another experiment differs.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "run/experiment.h"

namespace quorblet {

// FILE.experiment.toml
std::string RecordPath(const std::string& file);

// The longest command a record's comments show (longer ones, of worlds of
// many changes, are left out: no shell line takes them).
inline constexpr std::size_t kMostRecordCommandBytes = 64 << 10;

// The experiment file of the plan (its comments naming the program, its
// version and the command).
std::string ExperimentRecord(const ExperimentPlan& plan, const std::string& options = "");

// The command that runs the plan again, "quorblet-batch --seeds ... ".
std::string ExperimentCommandLine(const ExperimentPlan& plan);

// The files of an experiment that get a record: standard output's file
// (when it is a regular one), the samples and the summary when they are
// regular files or new ones (never "-", pipes, devices or names in /dev or
// /proc, which are written directly).
std::vector<std::string> FilesWithRecords(const std::string& samples, const std::string& summary);

// Writes file's record (as a regular file of its own, never through a
// link); false with the reason in *error.
bool WriteRecord(const std::string& file, const ExperimentPlan& plan, std::string* error);

// Reads the record at path (RecordPath's): a regular file, within the
// bound of an experiment file; false with the reason in *error (errno
// ENOENT when it is not there).
bool ReadRecord(const std::string& path, std::string* text, std::string* error);

// Empty when file's record is the plan's; else why not: its record is
// missing, unreadable or damaged (cut short, not text), or how the two
// experiments differ.
std::string CheckRecord(const std::string& file, const ExperimentPlan& plan);

// How the experiment of an experiment file's text differs from the plan's,
// "velocity 1 there, 2 here; ..." (at most four, then how many more);
// empty when it does not.
std::string RecordDifferences(const std::string& record, const ExperimentPlan& plan);

// The regular file standard output writes to, when it is one.
std::optional<std::string> StandardOutputFile();

}  // namespace quorblet
