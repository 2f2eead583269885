// The measures' columns in the rows and the samples: their header, their
// text (after today's columns, in the measures' order), and the same read
// back from a line's fields. A measure may take several columns: a row's
// peak_population two, peak_population and peak_tick, and alleles ten,
// allele_0 to allele_9 (MeasureColumns lists them, in one place); a value
// that is not there (nobody living, never died out) is an empty field.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "run/samples.h"
#include "sim/measures.h"

namespace quorblet {

// One column of a measure's: its part (0 to Info(measure).columns - 1) and name.
struct MeasureColumn {
  Measure measure;
  int part = 0;
  std::string name;
};
// The columns of the rows (rows true) or of the samples, in order.
std::vector<MeasureColumn> MeasureColumns(const Measures& measures, bool rows);

// ",variance,sd" for the rows (rows true) or the samples; "" for none.
std::string MeasureHeader(const Measures& measures, bool rows);
// The columns a row or a sample of the measures takes.
std::size_t MeasureFields(const Measures& measures, bool rows);

// ",0.412000,0.641872": the measures' fields, comma first.
std::string RowMeasureText(const Measures& measures, const RowMeasures& m);
// exact: to 17 significant digits, as a shard's samples part keeps them.
std::string SampleMeasureText(const Measures& measures, const SampleMeasures& m, bool exact = false);

// The measures read from fields (MeasureFields of them); false for a field
// that is no value of its measure.
bool ReadRowMeasures(const Measures& measures, const std::vector<std::string>& fields, std::size_t first,
                     RowMeasures* m);
bool ReadSampleMeasures(const Measures& measures, const std::vector<std::string>& fields, std::size_t first,
                        SampleMeasures* m);

// The measures of a sample that finds nobody living and nothing happened
// since the previous one (the ticks of a settled run, counted not run).
SampleMeasures NobodyLiving();

// The measures as --measure's help names them, each with its columns and
// what a row's holds: "Add columns after the usual ones: variance, sd, ...".
std::string MeasureHelp();

// Calls f(sample, measures) for every sample of the whole run, as ForEach.
template <class F>
void ForEachMeasured(const WorldSamples& samples, const std::vector<SampleMeasures>& measured, F&& f) {
  const SampleMeasures none = NobodyLiving();
  std::size_t k = 0;
  samples.ForEach([&](const PopulationSample& s) {
    f(s, k < measured.size() ? measured[k] : none);
    ++k;
  });
}

}  // namespace quorblet
