// The measures' names, and their values from the sample's walks of the table.
#include "sim/measures.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "sim/world.h"
#include "words/quote.h"

namespace quorblet {

namespace {

// Entries stand in the enum's order, because Info indexes the table by a measure's value and
// ParseMeasures takes the first kAllMeasures entries for "all". An entry out of place would give a
// measure another's name and columns.
constexpr MeasureInfo kMeasures[kMeasureCount] = {
    {Measure::variance, "variance", true, false, "variance of the living creatures' strength"},
    {Measure::sd, "sd", true, false, "its standard deviation"},
    {Measure::min_strength, "min_strength", true, false, "the least strength living"},
    {Measure::max_strength, "max_strength", true, false, "the greatest strength living"},
    {Measure::males, "males", true, true, "living males"},
    {Measure::females, "females", true, true, "living females"},
    {Measure::pregnant, "pregnant", true, true, "living females carrying young"},
    {Measure::mean_age, "mean_age", true, false, "the living creatures' mean age"},
    {Measure::births, "births", true, true, "newborns since the previous sample (a row: in the run)"},
    {Measure::deaths, "deaths", true, true, "deaths since the previous sample (a row: in the run)"},
    {Measure::died_out, "died_out", false, false,
     "a row: the tick the world died out in for good (the last time; 0: seeded with nobody living), "
     "empty when it lives at the end"},
    {Measure::peak_population, "peak_population", false, true,
     "a row: the largest population counted, with peak_tick, the tick of its first count", 2},
    {Measure::heterozygosity, "heterozygosity", true, false,
     "the share of the living whose two strength alleles differ"},
    {Measure::expected_heterozygosity, "expected_heterozygosity", true, false,
     "1 - the sum of the squared allele frequencies"},
    {Measure::fis, "fis", true, false, "1 - heterozygosity / expected_heterozygosity (empty where that is 0)"},
    {Measure::alleles, "alleles", true, false, "the ten allele frequencies, allele_0 to allele_9", kAlleles},
};

// NaN stands for no value and compares unequal even to itself, so a test for it needs std::isnan,
// as in MeasureText.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The table's counts now, in one walk; pop is the living creatures'.
SampleMeasures Count(const World& w, std::int32_t* pop) {
  // Births and deaths stay 0 here: one walk of the table can't tell them, so MeasureSample and
  // MeasureEnd fill them in from the world's running count.
  SampleMeasures m;
  std::int32_t n = 0, heterozygous = 0;
  std::int64_t ages = 0;
  std::array<std::int32_t, kAlleles + 1> alleles{};  // from index 1: -1 counts in none
  double shift = 0.0, sum = 0.0, squares = 0.0, low = 0.0, high = 0.0;
  for (int i = 0; i < w.G; ++i) {
    const _animal& a = *w.Greeks[i];
    if (!a.living()) continue;
    const double s = a.strength;
    // The first living creature sets the base and both extremes, so the zeros they start from
    // never count as strengths. This has to come before n is raised.
    if (n == 0) shift = low = high = s;
    ++n;
    // Summed about the first strength, which keeps the variance exact
    // enough whatever the strengths' size.
    const double d = s - shift;
    sum += d;
    squares += d * d;
    low = s < low ? s : low;
    high = s > high ? s : high;
    m.males += a.sex == 1 ? 1 : 0;
    m.pregnant += a.pregnant != 0 ? 1 : 0;
    ages += a.age;
    heterozygous += a.mom_allele != a.dad_allele ? 1 : 0;
    // Each creature adds two genes. The array has eleven places, so an allele must lie from -1 to
    // 9; place 0 takes the -1s and isn't read below.
    alleles[a.mom_allele + 1] += 1;
    alleles[a.dad_allele + 1] += 1;
  }
  *pop = n;
  m.females = n - m.males;
  // Everything below divides by n, so an empty table leaves here; its whole-number counts stay 0.
  if (n == 0) {
    m.variance = m.sd = m.min_strength = m.max_strength = m.mean_age = kNone;
    m.heterozygosity = m.expected_heterozygosity = m.fis = kNone;
    m.alleles.fill(kNone);
    return m;
  }
  // The frequencies among the 2n genes, and the sum of their squares in
  // whole numbers: fis = 1 - het T^2 / (n (T^2 - squares)) for T = 2n, each
  // product exact in a double (a table has fewer than 2^15 places).
  const double genes = 2.0 * n;
  // With two creatures of alleles 3,3 and 3,5 the counts are 3 and 1, so the squares sum to 10 and
  // unlike is 16 - 10 = 6. Expected heterozygosity is then 6 / 16 = 0.375, heterozygosity 1 / 2,
  // and fis 1 - 1 * 16 / (2 * 6), about -0.333.
  std::int64_t allele_squares = 0;
  for (int k = 0; k < kAlleles; ++k) {
    const std::int64_t c = alleles[k + 1];
    m.alleles[k] = static_cast<double>(c) / genes;
    allele_squares += c * c;
  }
  const double unlike = genes * genes - static_cast<double>(allele_squares);
  m.heterozygosity = static_cast<double>(heterozygous) / n;
  m.expected_heterozygosity = unlike / (genes * genes);
  // unlike is 0 when one allele holds all the genes, and the division would have no meaning.
  m.fis = unlike > 0.0 ? 1.0 - heterozygous * (genes * genes) / (n * unlike) : kNone;
  // Strengths 3 and 5 give shift 3, sum 2 and squares 4, so (4 - 2 * 2 / 2) / 2 = 1, the same as
  // about their mean 4.
  const double variance = (squares - sum * sum / n) / n;
  // Rounding can leave a tiny negative number when the strengths are nearly equal; held at 0, it
  // can't turn the square root into NaN.
  m.variance = variance > 0.0 ? variance : 0.0;
  m.sd = std::sqrt(m.variance);
  m.min_strength = low;
  m.max_strength = high;
  m.mean_age = static_cast<double>(ages) / n;
  return m;
}

}  // namespace

const MeasureInfo& Info(Measure m) { return kMeasures[static_cast<int>(m)]; }

// Only the measures of several columns look at part; peak_population's part 0 falls through to the
// table's name.
std::string ColumnName(Measure m, int part) {
  if (m == Measure::peak_population && part == 1) return "peak_tick";
  if (m == Measure::alleles) return "allele_" + std::to_string(part);
  return Info(m).name;
}

// The match is exact, case included. "all" isn't found here, as it names no single measure;
// ParseMeasures handles it.
std::optional<Measure> FindMeasure(std::string_view name) {
  for (const MeasureInfo& info : kMeasures) {
    if (name == info.name) return info.measure;
  }
  return std::nullopt;
}

// Walking the table rather than the bits gives the table's order, whatever order the measures were
// added in.
std::vector<Measure> Measures::list() const {
  std::vector<Measure> l;
  for (const MeasureInfo& info : kMeasures) {
    if (has(info.measure)) l.push_back(info.measure);
  }
  return l;
}

std::string Measures::Names() const {
  std::string s;
  for (const Measure m : list()) {
    if (!s.empty()) s.push_back(',');
    s.append(Info(m).name);
  }
  return s;
}

// Names are added to those *measures already holds, on a copy that is stored only once the whole
// list has been read. An empty name, as after a trailing comma, is refused like an unknown one.
Result<> ParseMeasures(std::string_view list, Measures* measures) {
  Measures got = *measures;
  while (true) {
    // Without a comma, find gives npos and substr takes all that is left, so the last name needs
    // no case of its own.
    const std::size_t comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    if (name == "all") {
      for (int k = 0; k < kAllMeasures; ++k) got.add(kMeasures[k].measure);
    } else if (const auto m = FindMeasure(name)) {
      got.add(*m);
    } else {
      std::string message = Quote(name) + " is no measure; the measures are ";
      for (const MeasureInfo& info : kMeasures) {
        // variance is the table's first entry, so it alone goes without a comma before it.
        if (info.measure != Measure::variance) message.append(", ");
        message.append(info.name);
      }
      message.append(" (or all)");
      return Refused(message);
    }
    if (comma == std::string_view::npos) break;
    list = list.substr(comma + 1);
  }
  *measures = got;
  return {};
}

void BeginMeasures(World& w) {
  std::int32_t pop = 0;
  Count(w, &pop);
  w.measure_state = MeasureState{};
  MeasureState& st = w.measure_state;
  // The seeded population is the first peak; peak_tick stays 0 from the reset above.
  st.last_population = st.start_population = st.living = st.peak_population = pop;
  st.last_births = w.births;
}

void MeasureTick(World& w) {
  const std::int32_t pop = LivingNow(w);
  MeasureState& st = w.measure_state;
  // st.living still holds the previous tick's count, so the tick is noted only on the step from
  // some living to none, and later empty ticks don't move it.
  if (pop == 0 && st.living > 0) st.died_out = w.time;
  if (pop > 0) st.died_out.reset();
  // A strict comparison keeps the first tick of a peak that is reached again.
  if (pop > st.peak_population) {
    st.peak_population = pop;
    st.peak_tick = w.time;
  }
  st.living = pop;
}

void MeasureSample(World& w) {
  std::int32_t pop = 0;
  SampleMeasures m = Count(w, &pop);
  // The mean strength summed exactly as Sample sums it.
  double mstr = 0.0;
  // This needs a second walk, since each term is divided by the final pop. Dividing the total once
  // could round differently. With nobody living no term is formed, so pop is never a zero divisor.
  for (int i = 0; i < w.G; ++i) {
    if (w.Greeks[i]->living()) mstr += w.Greeks[i]->strength / pop;
  }
  w.Pop = pop;
  w.MStr = mstr;
  MeasureState& st = w.measure_state;
  m.births = static_cast<std::int32_t>(w.births - st.last_births);
  // With 50 at the last sample, 8 births since and 53 now, 5 have died. Both differences must be
  // taken before the state moves on to this sample.
  m.deaths = st.last_population + m.births - pop;
  st.last_births = w.births;
  st.last_population = pop;
  w.measured = m;
}

RowMeasures MeasureEnd(const World& w) {
  RowMeasures r;
  std::int32_t pop = 0;
  r.end = Count(w, &pop);
  const MeasureState& st = w.measure_state;
  r.end.births = static_cast<std::int32_t>(w.births);
  // The same balance over the whole run, from the population BeginMeasures stored: 20 at the
  // start, 30 births and 45 now make 5 deaths.
  r.end.deaths = static_cast<std::int32_t>(st.start_population + w.births - pop);
  r.peak_population = st.peak_population;
  r.peak_tick = st.peak_tick;
  // A world seeded with nobody living died out at start-up.
  r.died_out = st.died_out;
  if (pop == 0 && !r.died_out) r.died_out = 0;
  return r;
}

std::string MeasureText(double v) {
  if (std::isnan(v)) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", v);
  return text;
}

// part is read for alleles alone and isn't checked, so it must be from 0 to kAlleles - 1.
double ValueOf(Measure m, const SampleMeasures& s, int part) {
  switch (m) {
    case Measure::variance:
      return s.variance;
    case Measure::sd:
      return s.sd;
    case Measure::min_strength:
      return s.min_strength;
    case Measure::max_strength:
      return s.max_strength;
    case Measure::males:
      return s.males;
    case Measure::females:
      return s.females;
    case Measure::pregnant:
      return s.pregnant;
    case Measure::mean_age:
      return s.mean_age;
    case Measure::births:
      return s.births;
    case Measure::deaths:
      return s.deaths;
    case Measure::heterozygosity:
      return s.heterozygosity;
    case Measure::expected_heterozygosity:
      return s.expected_heterozygosity;
    case Measure::fis:
      return s.fis;
    case Measure::alleles:
      return s.alleles[static_cast<std::size_t>(part)];
    // died_out and peak_population come here; their values are kept in RowMeasures.
    default:
      return 0.0;
  }
}

}  // namespace quorblet
