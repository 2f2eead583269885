// The CSV schema: every file of rows the programs write (a single run's
// samples, a sweep's or an experiment's rows and samples, the --dump of the
// table), its header, the text of its rows, and the same read back. Each
// column is named and printed here, once; the measures' columns are
// measure_columns.h's. Writers, the readers that hold a line to the text the
// program would print, the Python module and the page all go through these.
//
//   a single run's samples   tick,population,mean_strength[,measures]
//   an experiment's rows     [parameters,]seed,end,end_tick,population,mean_strength[,measures]
//   an experiment's samples  [parameters,]seed,tick,population,mean_strength[,measures]
//   the dump                 slot,sex,strength,...,dad_sex (DumpColumns)
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "run/grid.h"
#include "run/measure_columns.h"
#include "run/samples.h"
#include "run/sweep.h"
#include "sim/animal.h"
#include "sim/outcome.h"

namespace quorblet {

// The columns of a sample, and of a sweep's row, before any measure's.
inline constexpr std::string_view kSampleColumns = "tick,population,mean_strength";
inline constexpr std::string_view kRowColumns = "seed,end,end_tick,population,mean_strength";

// The header lines, their newline included: a single run's samples; an
// experiment's rows and samples after lead, the grid's parameters ("a,b,").
std::string SingleRunHeader(const Measures& measures = {});
std::string RowsHeader(std::string_view lead, const Measures& measures = {});
std::string SamplesHeader(std::string_view lead, const Measures& measures = {});
// (Written here, in the header, so that the runner's library, which has no
// grid of its own, needs none.)
inline std::string RowsHeader(const Grid& grid, const Measures& measures = {}) {
  return RowsHeader(grid.HeaderColumns(), measures);
}
inline std::string SamplesHeader(const Grid& grid, const Measures& measures = {}) {
  return SamplesHeader(grid.HeaderColumns(), measures);
}
// The rows' header written.
inline void WriteExperimentHeader(const Grid& grid, std::FILE* out, const Measures& measures = {}) {
  std::fputs(RowsHeader(grid, measures).c_str(), out);
}

// "75,200,5.000000": a sample's own columns (exact: its mean strength to 17
// significant digits, which read back as exactly it, as a shard's part keeps
// it), no newline.
std::string SampleText(const PopulationSample& s, bool exact = false);
// A single run's sample line: its columns, then m's of the measures (none
// when m is null), its newline included.
std::string SingleRunSampleRow(const PopulationSample& s, const Measures& measures = {},
                               const SampleMeasures* m = nullptr);
// An experiment's sample line: lead (the point's values, grid.Columns(point)),
// the seed, the sample's columns, then m's of the measures.
std::string SampleRowText(const std::string& lead, std::uint64_t seed, const PopulationSample& s, bool exact = false,
                          const Measures& measures = {}, const SampleMeasures* m = nullptr);
// An experiment's row line: lead, the sweep's columns, then its measures'.
std::string ExperimentRowText(const std::string& lead, const SweepRow& row, const Measures& measures = {});

// The same written; false when a write failed. The samples are a world's
// whole run (WorldSamples::ForEach), measured beside its samples taken when
// measures are given (the samples counted, not run, take NobodyLiving).
bool WriteExperimentRow(const std::string& lead, const SweepRow& row, std::FILE* out, const Measures& measures = {});
bool WriteSampleRows(const std::string& lead, std::uint64_t seed, const WorldSamples& samples, std::FILE* out,
                     bool exact = false, const Measures& measures = {},
                     const std::vector<SampleMeasures>& measured = {});

// A line's fields: "a,b,c\n" as a, b and c (a newline at its end dropped).
std::vector<std::string> CsvFields(std::string_view line);
// A field that is a whole number from INT32_MIN to INT32_MAX, as the rows
// print them ("-3", "700"); none for any other text.
std::optional<std::int32_t> WholeField(std::string_view field);
// The run's end a row's end column names (EndName's words: "full", "oom",
// "ticks"); none for any other text. An end by memory names no place.
std::optional<Outcome> EndNamed(std::string_view name);

// One column of the dump: its name, whether its values are whole numbers
// (else printed in full, 17 significant digits), and the value of a slot's
// creature.
struct DumpColumn {
  const char* name;
  bool whole;
  double (*value)(int slot, const _animal& a);
};
// The dump's columns, in order.
std::span<const DumpColumn> DumpColumns();
// Its header line, the names joined, its newline included.
std::string DumpHeader();
// One slot's line, its newline included.
std::string DumpRow(int slot, const _animal& a);

}  // namespace quorblet
