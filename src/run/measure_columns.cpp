// The measures' fields, printed and read back.
#include "run/measure_columns.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace quorblet {

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

std::string Real(double v, bool exact) {
  if (std::isnan(v)) return {};
  char text[64];
  std::snprintf(text, sizeof text, exact ? "%.17g" : "%.6f", v);
  return text;
}

std::string Whole(std::int64_t v) { return std::to_string(v); }

bool ReadReal(const std::string& text, double* v) {
  if (text.empty()) return *v = kNone, true;
  char* end = nullptr;
  errno = 0;
  *v = std::strtod(text.c_str(), &end);
  return errno == 0 && *end == '\0' && std::isfinite(*v);
}

bool ReadWhole(const std::string& text, std::int32_t* v) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long long x = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || x < INT32_MIN || x > INT32_MAX) return false;
  *v = static_cast<std::int32_t>(x);
  return true;
}

// The value of a measure that both a row and a sample have.
std::string Shared(Measure m, const SampleMeasures& s, bool exact) {
  switch (m) {
    case Measure::variance: return Real(s.variance, exact);
    case Measure::sd: return Real(s.sd, exact);
    case Measure::min_strength: return Real(s.min_strength, exact);
    case Measure::max_strength: return Real(s.max_strength, exact);
    case Measure::males: return Whole(s.males);
    case Measure::females: return Whole(s.females);
    case Measure::pregnant: return Whole(s.pregnant);
    case Measure::mean_age: return Real(s.mean_age, exact);
    case Measure::births: return Whole(s.births);
    case Measure::deaths: return Whole(s.deaths);
    default: return {};
  }
}

bool ReadShared(Measure m, const std::string& f, SampleMeasures* s) {
  switch (m) {
    case Measure::variance: return ReadReal(f, &s->variance);
    case Measure::sd: return ReadReal(f, &s->sd);
    case Measure::min_strength: return ReadReal(f, &s->min_strength);
    case Measure::max_strength: return ReadReal(f, &s->max_strength);
    case Measure::males: return ReadWhole(f, &s->males);
    case Measure::females: return ReadWhole(f, &s->females);
    case Measure::pregnant: return ReadWhole(f, &s->pregnant);
    case Measure::mean_age: return ReadReal(f, &s->mean_age);
    case Measure::births: return ReadWhole(f, &s->births);
    case Measure::deaths: return ReadWhole(f, &s->deaths);
    default: return false;
  }
}

}  // namespace

std::string MeasureHeader(const Measures& measures, bool rows) {
  std::string s;
  for (const Measure m : measures.list()) {
    if (!rows && !Info(m).in_samples) continue;
    s += ",";
    s += Info(m).name;
    if (m == Measure::peak_population) s += ",peak_tick";
  }
  return s;
}

std::size_t MeasureFields(const Measures& measures, bool rows) {
  std::size_t n = 0;
  for (const Measure m : measures.list()) {
    if (!rows && !Info(m).in_samples) continue;
    n += m == Measure::peak_population ? 2 : 1;
  }
  return n;
}

std::string RowMeasureText(const Measures& measures, const RowMeasures& r) {
  std::string s;
  for (const Measure m : measures.list()) {
    s += ',';
    if (m == Measure::died_out) {
      if (r.died_out) s += Whole(*r.died_out);
    } else if (m == Measure::peak_population) {
      s += Whole(r.peak_population) + "," + Whole(r.peak_tick);
    } else {
      s += Shared(m, r.end, false);
    }
  }
  return s;
}

std::string SampleMeasureText(const Measures& measures, const SampleMeasures& sample, bool exact) {
  std::string s;
  for (const Measure m : measures.list()) {
    if (!Info(m).in_samples) continue;
    s += ',';
    s += Shared(m, sample, exact);
  }
  return s;
}

bool ReadRowMeasures(const Measures& measures, const std::vector<std::string>& fields, std::size_t first,
                     RowMeasures* r) {
  std::size_t k = first;
  RowMeasures got;
  for (const Measure m : measures.list()) {
    if (k >= fields.size()) return false;
    const std::string& f = fields[k++];
    if (m == Measure::died_out) {
      std::int32_t t = 0;
      if (!f.empty()) {
        if (!ReadWhole(f, &t)) return false;
        got.died_out = t;
      }
    } else if (m == Measure::peak_population) {
      if (k >= fields.size() || !ReadWhole(f, &got.peak_population) || !ReadWhole(fields[k++], &got.peak_tick))
        return false;
    } else if (!ReadShared(m, f, &got.end)) {
      return false;
    }
  }
  *r = got;
  return true;
}

bool ReadSampleMeasures(const Measures& measures, const std::vector<std::string>& fields, std::size_t first,
                        SampleMeasures* s) {
  std::size_t k = first;
  SampleMeasures got = NobodyLiving();
  for (const Measure m : measures.list()) {
    if (!Info(m).in_samples) continue;
    if (k >= fields.size() || !ReadShared(m, fields[k++], &got)) return false;
  }
  *s = got;
  return true;
}

SampleMeasures NobodyLiving() {
  SampleMeasures m;
  m.variance = m.sd = m.min_strength = m.max_strength = m.mean_age = kNone;
  return m;
}

bool WriteMeasuredSampleRows(const std::string& lead, std::uint64_t seed, const WorldSamples& samples,
                             const std::vector<SampleMeasures>& measured, const Measures& measures, bool exact,
                             std::FILE* out) {
  bool ok = true;
  ForEachMeasured(samples, measured, [&](const PopulationSample& s, const SampleMeasures& m) {
    if (std::fprintf(out, exact ? "%s%llu,%d,%d,%.17g%s\n" : "%s%llu,%d,%d,%.6f%s\n", lead.c_str(), static_cast<unsigned long long>(seed), s.tick,
                     s.population, s.mean_strength, SampleMeasureText(measures, m, exact).c_str()) < 0)
      ok = false;
  });
  return ok;
}

}  // namespace quorblet
