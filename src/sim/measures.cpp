// The measures' names, and their values from the sample's walks of the table.
#include "sim/measures.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "sim/world.h"

namespace quorblet {

namespace {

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
     "a row: the largest population counted, with peak_tick, the tick of its first count"},
};

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The table's counts now, in one walk; pop is the living creatures'.
SampleMeasures Count(const World& w, std::int32_t* pop) {
  SampleMeasures m;
  std::int32_t n = 0;
  std::int64_t ages = 0;
  double shift = 0.0, sum = 0.0, squares = 0.0, low = 0.0, high = 0.0;
  for (int i = 0; i < w.G; ++i) {
    const _animal& a = *w.Greeks[i];
    if (!a.living()) continue;
    const double s = a.strength;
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
  }
  *pop = n;
  m.females = n - m.males;
  if (n == 0) {
    m.variance = m.sd = m.min_strength = m.max_strength = m.mean_age = kNone;
    return m;
  }
  const double variance = (squares - sum * sum / n) / n;
  m.variance = variance > 0.0 ? variance : 0.0;
  m.sd = std::sqrt(m.variance);
  m.min_strength = low;
  m.max_strength = high;
  m.mean_age = static_cast<double>(ages) / n;
  return m;
}

}  // namespace

const MeasureInfo& Info(Measure m) { return kMeasures[static_cast<int>(m)]; }

std::optional<Measure> FindMeasure(std::string_view name) {
  for (const MeasureInfo& info : kMeasures) {
    if (name == info.name) return info.measure;
  }
  return std::nullopt;
}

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

std::string ParseMeasures(std::string_view list, Measures* measures) {
  Measures got = *measures;
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    if (name == "all") {
      for (const MeasureInfo& info : kMeasures) got.add(info.measure);
    } else if (const auto m = FindMeasure(name)) {
      got.add(*m);
    } else {
      std::string message(1, '\'');
      for (const char c : name.substr(0, 40)) message.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
      message.append(name.size() > 40 ? "...'" : "'");
      message.append(" is no measure; the measures are ");
      for (const MeasureInfo& info : kMeasures) {
        if (info.measure != Measure::variance) message.append(", ");
        message.append(info.name);
      }
      message.append(" (or all)");
      return message;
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
  st.last_population = st.start_population = st.living = st.peak_population = pop;
  st.last_births = w.births;
}

void MeasureTick(World& w) {
  const std::int32_t pop = LivingNow(w);
  MeasureState& st = w.measure_state;
  if (pop == 0 && st.living > 0) st.died_out = w.time;
  if (pop > 0) st.died_out.reset();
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
  for (int i = 0; i < w.G; ++i) {
    if (w.Greeks[i]->living()) mstr += w.Greeks[i]->strength / pop;
  }
  w.Pop = pop;
  w.MStr = mstr;
  MeasureState& st = w.measure_state;
  m.births = static_cast<std::int32_t>(w.births - st.last_births);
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

double ValueOf(Measure m, const SampleMeasures& s) {
  switch (m) {
    case Measure::variance: return s.variance;
    case Measure::sd: return s.sd;
    case Measure::min_strength: return s.min_strength;
    case Measure::max_strength: return s.max_strength;
    case Measure::males: return s.males;
    case Measure::females: return s.females;
    case Measure::pregnant: return s.pregnant;
    case Measure::mean_age: return s.mean_age;
    case Measure::births: return s.births;
    case Measure::deaths: return s.deaths;
    default: return 0.0;
  }
}

}  // namespace quorblet
