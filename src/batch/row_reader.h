// Reading back what an experiment wrote (a rows file to resume, the parts
// of its shards), line by line, each line held to the one the experiment
// would write there: the run's point and seed, and the very text the
// program prints for the numbers it holds. Nothing is kept but the line at
// hand, so a file of any length reads in little memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "run/experiment.h"

namespace quorblet {

// What a read found.
enum class Read {
  Line,  // the line expected
  End,   // the end of the file, after a whole line
  Torn,  // a last line with no newline
  Bad,   // a whole line that is not the one expected (*error says how)
};

// The longest line read back: far past any an experiment writes, so that
// a file of no line ends (a link to /dev/zero's like) is refused in little
// memory.
inline constexpr std::size_t kMostLineBytes = 1 << 20;

class LineReader {
 public:
  explicit LineReader(std::FILE* f) : f_(f) {}
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line, its newline included; End or Torn at the end, Bad for
  // a line over kMostLineBytes (problem() says so).
  Read Next(std::string* line);
  const std::string& problem() const { return problem_; }
  // Bytes of the whole lines read so far, and their count.
  std::int64_t offset() const { return offset_; }
  std::int64_t lines() const { return lines_; }

 private:
  std::FILE* f_;
  std::string problem_;
  std::int64_t offset_ = 0, lines_ = 0;
};

// The rows of an experiment's runs, in the order they were written.
class RowReader {
 public:
  RowReader(std::FILE* f, const ExperimentPlan& plan) : lines_(f), plan_(plan) {}
  // The header line (Line when it is the plan's).
  Read Header(std::string* error);
  // The row of run; its line in *text.
  Read Next(std::size_t run, SweepRow* row, std::string* text, std::string* error);
  LineReader& lines() { return lines_; }

 private:
  LineReader lines_;
  const ExperimentPlan& plan_;
};

// The samples of an experiment's runs, run by run.
class SamplesReader {
 public:
  // exact: a shard's part, its mean strengths in full.
  SamplesReader(std::FILE* f, const ExperimentPlan& plan, bool exact = false) : lines_(f), plan_(plan), exact_(exact) {}
  Read Header(std::string* error);
  // The samples of run, which ended in end_tick: one every sample tick up
  // to it. Line when all are there (in *samples, their lines in *text).
  // With measures their values go to *measured (when not null).
  Read Next(std::size_t run, std::int32_t end_tick, std::vector<PopulationSample>* samples, std::string* text,
            std::string* error, std::vector<SampleMeasures>* measured = nullptr);
  LineReader& lines() { return lines_; }

 private:
  LineReader lines_;
  const ExperimentPlan& plan_;
  bool exact_;
};

}  // namespace quorblet
