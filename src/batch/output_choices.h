// How an experiment's outputs are sampled, summed up and drawn, in one
// place: the command line sets these choices (options.cpp), an experiment
// file or a record's [output] table gives them where the command line does
// not (experiment_file.cpp), and a record writes them back (provenance.cpp).
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "run/point_summary.h"
#include "sim/world.h"

namespace quorblet {

struct OutputChoices {
  // Ticks between two samples in the outputs (a single run's, a sweep's
  // samples, summary, report and record); the window's chart keeps 75.
  std::int64_t sample_every = kSampleEvery;
  // Where the summary is taken: a sample tick or kSummaryAtEnd (none: the
  // last sample tick, DefaultSummaryTick).
  std::optional<std::int32_t> summary_at;
  bool paired = false;   // the summary's shares' intervals and differences from the first point
  bool band_ci = false;  // the report's bands: the mean's 95 % interval
  // The grid's points the report shows (counted from 1, in increasing
  // order); empty: all of a small grid, else some spread over it.
  std::vector<std::int64_t> points;
};

// The choices an experiment file (or a record) gives, each when given.
struct GivenChoices {
  std::optional<std::int64_t> sample_every;
  std::optional<std::int32_t> summary_at;
  std::optional<bool> paired;
  std::optional<bool> band_ci;
  std::optional<std::vector<std::int64_t>> points;
};

// Each given choice put in *c where the command line (app) gives none.
void TakeGiven(const CLI::App& app, const GivenChoices& given, OutputChoices* c);

// The summary's tick as --summary-at and a record write it: the tick, or "end".
std::string SummaryAtWord(std::int32_t at);

}  // namespace quorblet
