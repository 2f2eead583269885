// The rows' columns, headers and text, and their fields read back.
#include "run/csv_schema.h"

#include <cerrno>
#include <cstdlib>

#include "sim/end_words.h"

namespace quorblet {

namespace {

// The three ends a row can name.
constexpr Outcome kEnds[] = {Outcome{End::Full}, Outcome{End::OutOfMemory, ""}, Outcome{}};

// DumpHeader and DumpRow both walk this table, so a new entry adds its heading and its value at
// the same place. Values all pass through double, and the flag picks whole or exact printing. The
// mom and dad columns follow the animal's pointers, so both must be set before a row is written.
constexpr DumpColumn kDump[] = {
    {"slot", true, [](int slot, const _animal&) { return double(slot); }},
    {"sex", true, [](int, const _animal& a) { return double(a.sex); }},
    {"strength", false, [](int, const _animal& a) { return a.strength; }},
    {"age", true, [](int, const _animal& a) { return double(a.age); }},
    {"pregnant", true, [](int, const _animal& a) { return double(a.pregnant); }},
    {"x", false, [](int, const _animal& a) { return a.x; }},
    {"y", false, [](int, const _animal& a) { return a.y; }},
    {"direction", false, [](int, const _animal& a) { return a.direction; }},
    {"mom_strength", false, [](int, const _animal& a) { return a.Mom->Strength; }},
    {"mom_sex", true, [](int, const _animal& a) { return double(a.Mom->Sex); }},
    {"dad_strength", false, [](int, const _animal& a) { return a.Dad->Strength; }},
    {"dad_sex", true, [](int, const _animal& a) { return double(a.Dad->Sex); }},
};

std::string SeedText(std::uint64_t seed) { return std::to_string(seed); }

}  // namespace

std::string SingleRunHeader(const Measures& measures) {
  return std::string(kSampleColumns) + MeasureHeader(measures, false) + "\n";
}

std::string RowsHeader(std::string_view lead, const Measures& measures) {
  return std::string(lead) + std::string(kRowColumns) + MeasureHeader(measures, true) + "\n";
}

// Nothing is put between lead and "seed", so a lead that is not empty has to end in its own comma.
// The same holds for the lead of SampleRowText and ExperimentRowText.
std::string SamplesHeader(std::string_view lead, const Measures& measures) {
  return std::string(lead) + "seed," + std::string(kSampleColumns) + MeasureHeader(measures, false) + "\n";
}

std::string SampleText(const PopulationSample& s, bool exact) {
  char text[96];
  // Seventeen significant digits are enough to read the same double back; the short form keeps six
  // decimals.
  std::snprintf(text, sizeof text, exact ? "%d,%d,%.17g" : "%d,%d,%.6f", s.tick, s.population, s.mean_strength);
  return text;
}

std::string SingleRunSampleRow(const PopulationSample& s, const Measures& measures, const SampleMeasures* m) {
  // A null m leaves the measures' fields out altogether, so it belongs with a header made without
  // measures.
  return SampleText(s) + (m ? SampleMeasureText(measures, *m) : "") + "\n";
}

std::string SampleRowText(const std::string& lead, std::uint64_t seed, const PopulationSample& s, bool exact,
                          const Measures& measures, const SampleMeasures* m) {
  return lead + SeedText(seed) + "," + SampleText(s, exact) + (m ? SampleMeasureText(measures, *m, exact) : "") + "\n";
}

std::string ExperimentRowText(const std::string& lead, const SweepRow& r, const Measures& measures) {
  char text[128];
  std::snprintf(text, sizeof text, "%s,%d,%d,%.6f", EndName(r.result.outcome), r.result.end_tick, r.result.population,
                r.result.mean_strength);
  return lead + SeedText(r.seed) + "," + text + RowMeasureText(measures, r.measures) + "\n";
}

bool WriteExperimentRow(const std::string& lead, const SweepRow& row, std::FILE* out, const Measures& measures) {
  // fputs reports failure by a negative value. The stream is buffered, so success means only that
  // it took the text; a full disk may not show until it is flushed or closed.
  return std::fputs(ExperimentRowText(lead, row, measures).c_str(), out) >= 0;
}

bool WriteSampleRows(const std::string& lead, std::uint64_t seed, const WorldSamples& samples, std::FILE* out,
                     bool exact, const Measures& measures, const std::vector<SampleMeasures>& measured) {
  bool ok = true;
  ForEachMeasured(samples, measured, [&](const PopulationSample& s, const SampleMeasures& m) {
    // A failed write is remembered but does not stop the loop, so the remaining rows are still
    // tried.
    if (std::fputs(SampleRowText(lead, seed, s, exact, measures, &m).c_str(), out) < 0) ok = false;
  });
  return ok;
}

std::vector<std::string> CsvFields(std::string_view line) {
  // Takes off one line feed only; a carriage return before it would stay in the last field.
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  std::vector<std::string> fields;
  // Splits at every comma, with no regard for quotes. Empty fields are kept: "a,,b" gives three,
  // "a," gives two and an empty line gives one.
  while (true) {
    const std::size_t comma = line.find(',');
    fields.emplace_back(line.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    line.remove_prefix(comma + 1);
  }
}

std::optional<std::int32_t> WholeField(std::string_view field) {
  // strtoll would read an empty text as 0 with nothing left over, which the checks below would
  // accept.
  if (field.empty()) return std::nullopt;
  // A string_view need not end in a null character, which strtoll relies on, hence the copy.
  const std::string text(field);
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old error would reject
  // a good number.
  errno = 0;
  const long long x = std::strtoll(text.c_str(), &end, 10);
  // Anything left after the digits, as in "12x" or "1.5", rejects the field, and so does a number
  // that fits long long but not 32 bits.
  if (errno != 0 || *end != '\0' || x < INT32_MIN || x > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(x);
}

// Compares with the words EndName gives, so reading follows any change in what is written.
std::optional<Outcome> EndNamed(std::string_view name) {
  for (const Outcome& o : kEnds) {
    if (name == EndName(o)) return o;
  }
  return std::nullopt;
}

std::span<const DumpColumn> DumpColumns() { return kDump; }

std::string DumpHeader() {
  std::string s;
  for (const DumpColumn& c : kDump) s += std::string(s.empty() ? "" : ",") + c.name;
  return s + "\n";
}

std::string DumpRow(int slot, const _animal& a) {
  std::string s;
  char text[64];
  for (const DumpColumn& c : kDump) {
    const double v = c.value(slot, a);
    // A 32-bit int passes through double unchanged, so the cast gives back the exact value.
    if (c.whole) {
      std::snprintf(text, sizeof text, "%d", static_cast<int>(v));
    } else {
      std::snprintf(text, sizeof text, "%.17g", v);
    }
    // c refers to the array's own element, so its address tells the first column, which gets no
    // comma, from the others.
    if (&c != kDump) s += ',';
    s += text;
  }
  return s + "\n";
}

}  // namespace quorblet
