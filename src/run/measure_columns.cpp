// The measures' fields, printed and read back, and --measure's help naming
// them.
#include "run/measure_columns.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "run/csv_schema.h"

namespace quorblet {

namespace {

// Turns measure values into CSV fields and back, with NaN in memory standing for an empty field in
// the text. Header, writers and readers all walk the list MeasureColumns builds, so they agree on
// the order and number of fields. Fields that rows and samples share go through Shared and
// ReadShared, while died_out and peak_population are handled in the row functions themselves. Both
// readers fill a local struct and copy it out only once every field has parsed, so a false return
// leaves the caller's struct as it was.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Six decimals round the value (0.0000004 becomes 0.000000); 17 significant digits read back as
// the same double.
std::string Real(double v, bool exact) {
  if (std::isnan(v)) return {};
  char text[64];
  std::snprintf(text, sizeof text, exact ? "%.17g" : "%.6f", v);
  return text;
}

std::string Whole(std::int64_t v) { return std::to_string(v); }

// Undoes Real: an empty field succeeds and gives NaN. On failure *v may already be overwritten, so
// callers pass a field of a struct they will drop.
bool ReadReal(const std::string& text, double* v) {
  if (text.empty()) return *v = kNone, true;
  char* end = nullptr;
  errno = 0;
  *v = std::strtod(text.c_str(), &end);
  // strtod stops quietly at trailing text ("0.5x") and accepts "nan" and "inf"; all are refused
  // here, so NaN can come only from an empty field.
  return errno == 0 && *end == '\0' && std::isfinite(*v);
}

bool ReadWhole(const std::string& text, std::int32_t* v) {
  const std::optional<std::int32_t> x = WholeField(text);
  if (x) *v = *x;
  return x.has_value();
}

// The value of a column that both a row and a sample have.
std::string Shared(const MeasureColumn& c, const SampleMeasures& s, bool exact) {
  // A count prints as a whole number even when exact is set, because ReadWhole has to read it
  // back.
  if (Info(c.measure).count) return Whole(static_cast<std::int64_t>(ValueOf(c.measure, s, c.part)));
  return Real(ValueOf(c.measure, s, c.part), exact);
}

// The inverse of Shared, one case a measure. A measure without a case here can still be printed,
// but every line that carries it is refused on reading.
bool ReadShared(const MeasureColumn& c, const std::string& f, SampleMeasures* s) {
  switch (c.measure) {
    case Measure::variance:
      return ReadReal(f, &s->variance);
    case Measure::sd:
      return ReadReal(f, &s->sd);
    case Measure::min_strength:
      return ReadReal(f, &s->min_strength);
    case Measure::max_strength:
      return ReadReal(f, &s->max_strength);
    case Measure::males:
      return ReadWhole(f, &s->males);
    case Measure::females:
      return ReadWhole(f, &s->females);
    case Measure::pregnant:
      return ReadWhole(f, &s->pregnant);
    case Measure::mean_age:
      return ReadReal(f, &s->mean_age);
    case Measure::births:
      return ReadWhole(f, &s->births);
    case Measure::deaths:
      return ReadWhole(f, &s->deaths);
    case Measure::heterozygosity:
      return ReadReal(f, &s->heterozygosity);
    case Measure::expected_heterozygosity:
      return ReadReal(f, &s->expected_heterozygosity);
    case Measure::fis:
      return ReadReal(f, &s->fis);
    case Measure::alleles:
      return ReadReal(f, &s->alleles[static_cast<std::size_t>(c.part)]);
    default:
      return false;
  }
}

// What --measure's help says after a measure's name, if anything.
std::string Gloss(Measure m) {
  // Each text starts with its own space, so MeasureHelp can append it straight to the name.
  switch (m) {
    case Measure::died_out:
      return " (the tick the world died out in for good, the last time; empty if it lives at the end)";
    case Measure::peak_population:
      return " (with " + ColumnName(m, 1) + ")";
    case Measure::heterozygosity:
      return " (observed)";
    case Measure::fis:
      return " (empty where the expected is 0)";
    case Measure::alleles:
      return " (" + ColumnName(m, 0) + " ... " + ColumnName(m, kAlleles - 1) + ", the allele frequencies)";
    default:
      return {};
  }
}

// "a, b and c" (last: the word before the last).
std::string Joined(const std::vector<std::string>& words, const char* last) {
  std::string s;
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (k > 0) s += k + 1 == words.size() ? last : ", ";
    s += words[k];
  }
  return s;
}

}  // namespace

std::string MeasureHelp() {
  std::vector<std::string> samples, rows, genetic;  // "all"'s of the samples, of the rows only, the others
  for (int k = 0; k < kMeasureCount; ++k) {
    const Measure m = static_cast<Measure>(k);
    // The test against kAllMeasures comes first: a measure past it belongs to the last group even
    // if samples have it, since "all" does not cover it.
    std::vector<std::string>& group = k >= kAllMeasures ? genetic : Info(m).in_samples ? samples : rows;
    group.push_back(Info(m).name + Gloss(m));
  }
  return "Add columns after the usual ones: " + Joined(samples, ", ") +
         " (since the previous sample; a row's: in the run), and in a sweep's rows " + Joined(rows, " and ") +
         "; all for every one of those; and the strength locus's " + Joined(genetic, " and ") + "; repeatable";
}

std::vector<MeasureColumn> MeasureColumns(const Measures& measures, bool rows) {
  std::vector<MeasureColumn> columns;
  for (const Measure m : measures.list()) {
    // Rows take every chosen measure; samples skip those that only a row can have.
    if (!rows && !Info(m).in_samples) continue;
    for (int part = 0; part < Info(m).columns; ++part) columns.push_back({m, part, ColumnName(m, part)});
  }
  return columns;
}

std::string MeasureHeader(const Measures& measures, bool rows) {
  std::string s;
  for (const MeasureColumn& c : MeasureColumns(measures, rows)) s += "," + c.name;
  return s;
}

std::size_t MeasureFields(const Measures& measures, bool rows) { return MeasureColumns(measures, rows).size(); }

std::string RowMeasureText(const Measures& measures, const RowMeasures& r) {
  std::string s;
  for (const MeasureColumn& c : MeasureColumns(measures, true)) {
    s += ',';
    if (c.measure == Measure::died_out) {
      // The comma is already written, so a world that never died out leaves an empty field and
      // later columns keep their places.
      if (r.died_out) s += Whole(*r.died_out);
    } else if (c.measure == Measure::peak_population) {
      s += Whole(c.part == 0 ? r.peak_population : r.peak_tick);
    } else {
      // Rows are always rounded to six decimals, so end values read back from a row may differ
      // slightly from those printed.
      s += Shared(c, r.end, false);
    }
  }
  return s;
}

std::string SampleMeasureText(const Measures& measures, const SampleMeasures& sample, bool exact) {
  std::string s;
  for (const MeasureColumn& c : MeasureColumns(measures, false)) {
    s += ',';
    s += Shared(c, sample, exact);
  }
  return s;
}

bool ReadRowMeasures(const Measures& measures, const std::vector<std::string>& fields, std::size_t first,
                     RowMeasures* r) {
  const std::vector<MeasureColumn> columns = MeasureColumns(measures, true);
  // Too few fields are refused, extra ones ignored: with first 5 and 3 columns, at least 8 fields
  // are needed.
  if (first + columns.size() > fields.size()) return false;
  RowMeasures got;
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const MeasureColumn& c = columns[k];
    const std::string& f = fields[first + k];
    if (c.measure == Measure::died_out) {
      std::int32_t t = 0;
      // Empty is tested before parsing because it is a valid answer here: the world never died
      // out.
      if (!f.empty()) {
        if (!ReadWhole(f, &t)) return false;
        got.died_out = t;
      }
    } else if (c.measure == Measure::peak_population) {
      if (!ReadWhole(f, c.part == 0 ? &got.peak_population : &got.peak_tick)) return false;
    } else if (!ReadShared(c, f, &got.end)) {
      return false;
    }
  }
  *r = got;
  return true;
}

bool ReadSampleMeasures(const Measures& measures, const std::vector<std::string>& fields, std::size_t first,
                        SampleMeasures* s) {
  const std::vector<MeasureColumn> columns = MeasureColumns(measures, false);
  if (first + columns.size() > fields.size()) return false;
  // Starting from NobodyLiving leaves the real-valued measures that were not chosen at NaN rather
  // than at a number that looks measured.
  SampleMeasures got = NobodyLiving();
  for (std::size_t k = 0; k < columns.size(); ++k) {
    if (!ReadShared(columns[k], fields[first + k], &got)) return false;
  }
  *s = got;
  return true;
}

// Sets to NaN each measure that ReadShared reads with ReadReal, so all of them print as empty
// fields. The counts keep the values SampleMeasures starts with.
SampleMeasures NobodyLiving() {
  SampleMeasures m;
  m.variance = m.sd = m.min_strength = m.max_strength = m.mean_age = kNone;
  m.heterozygosity = m.expected_heterozygosity = m.fis = kNone;
  m.alleles.fill(kNone);
  return m;
}

}  // namespace quorblet
