// Columns of numbers filled straight from the world's records and screen.
#include "arrays.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/headless_backend.h"
#include "run/measure_columns.h"

namespace quorblet::python {

py::dict CreatureColumns(const World& w) {
  const py::ssize_t n = w.G;
  py::array_t<std::int32_t> slot(n), sex(n), age(n), pregnant(n), mom_sex(n), dad_sex(n);
  py::array_t<double> strength(n), x(n), y(n), direction(n), mom_strength(n), dad_strength(n);
  py::array_t<bool> alive(n);
  bool* al = alive.mutable_data();
  std::int32_t *s = slot.mutable_data(), *se = sex.mutable_data(), *ag = age.mutable_data(),
               *pr = pregnant.mutable_data(), *ms = mom_sex.mutable_data(),
               *ds = dad_sex.mutable_data();
  double *st = strength.mutable_data(), *px = x.mutable_data(), *py_ = y.mutable_data(),
         *di = direction.mutable_data(), *mst = mom_strength.mutable_data(),
         *dst = dad_strength.mutable_data();
  for (py::ssize_t i = 0; i < n; ++i) {
    const _animal& a = *w.Greeks[i];
    s[i] = static_cast<std::int32_t>(i);
    se[i] = a.sex;
    st[i] = a.strength;
    ag[i] = a.age;
    pr[i] = a.pregnant;
    px[i] = a.x;
    py_[i] = a.y;
    di[i] = a.direction;
    mst[i] = a.Mom->Strength;
    ms[i] = a.Mom->Sex;
    dst[i] = a.Dad->Strength;
    ds[i] = a.Dad->Sex;
    al[i] = a.living();
  }
  py::dict d;
  d["slot"] = slot;
  d["sex"] = sex;
  d["strength"] = strength;
  d["age"] = age;
  d["pregnant"] = pregnant;
  d["x"] = x;
  d["y"] = y;
  d["direction"] = direction;
  d["mom_strength"] = mom_strength;
  d["mom_sex"] = mom_sex;
  d["dad_strength"] = dad_strength;
  d["dad_sex"] = dad_sex;
  d["alive"] = alive;
  return d;
}

namespace {

// One measure's column (part of it, named name) of values taken by value(i), i from 0 to n - 1.
template <class Value>
void AddColumn(Measure m, const std::string& name, py::ssize_t n, Value value, py::dict& d) {
  if (Info(m).count) {
    py::array_t<std::int32_t> column(n);
    for (py::ssize_t i = 0; i < n; ++i) column.mutable_at(i) = static_cast<std::int32_t>(value(i));
    d[name.c_str()] = column;
  } else {
    py::array_t<double> column(n);
    for (py::ssize_t i = 0; i < n; ++i) column.mutable_at(i) = value(i);
    d[name.c_str()] = column;
  }
}

}  // namespace

void RowMeasureColumns(const Measures& measures, std::span<const RowMeasures> rows, py::dict& d) {
  const py::ssize_t n = static_cast<py::ssize_t>(rows.size());
  for (const MeasureColumn& c : MeasureColumns(measures, true)) {
    const Measure m = c.measure;
    if (m == Measure::died_out) {
      py::array_t<double> column(n);
      for (py::ssize_t i = 0; i < n; ++i) {
        column.mutable_at(i) = rows[i].died_out ? *rows[i].died_out : std::numeric_limits<double>::quiet_NaN();
      }
      d["died_out"] = column;
    } else if (m == Measure::peak_population) {
      py::array_t<std::int32_t> column(n);
      for (py::ssize_t i = 0; i < n; ++i)
        column.mutable_at(i) = c.part == 0 ? rows[i].peak_population : rows[i].peak_tick;
      d[c.name.c_str()] = column;
    } else {
      AddColumn(m, c.name, n, [&](py::ssize_t i) { return ValueOf(m, rows[i].end, c.part); }, d);
    }
  }
}

py::dict SampleColumns(std::span<const PopulationSample> samples, const Measures& measures,
                       std::span<const SampleMeasures> measured) {
  const py::ssize_t n = static_cast<py::ssize_t>(samples.size());
  py::array_t<std::int32_t> tick(n), population(n);
  py::array_t<double> mean(n);
  std::int32_t *t = tick.mutable_data(), *p = population.mutable_data();
  double* m = mean.mutable_data();
  for (py::ssize_t i = 0; i < n; ++i) {
    t[i] = samples[i].tick;
    p[i] = samples[i].population;
    m[i] = samples[i].mean_strength;
  }
  py::dict d;
  d["tick"] = tick;
  d["population"] = population;
  d["mean_strength"] = mean;
  for (const MeasureColumn& c : MeasureColumns(measures, false)) {
    AddColumn(c.measure, c.name, n, [&](py::ssize_t i) { return ValueOf(c.measure, measured[i], c.part); }, d);
  }
  return d;
}

py::dict PedigreeColumns(const std::vector<PedigreeRow>& rows) {
  const py::ssize_t n = static_cast<py::ssize_t>(rows.size());
  py::array_t<std::int64_t> id(n), mother(n), father(n);
  py::array_t<std::int32_t> born(n), sex(n), mom_allele(n), dad_allele(n);
  py::array_t<double> died(n), strength(n);
  for (py::ssize_t i = 0; i < n; ++i) {
    const PedigreeRow& r = rows[static_cast<std::size_t>(i)];
    id.mutable_at(i) = i + 1;
    mother.mutable_at(i) = r.mother;
    father.mutable_at(i) = r.father;
    born.mutable_at(i) = r.born;
    died.mutable_at(i) = r.died >= 0 ? r.died : std::numeric_limits<double>::quiet_NaN();
    sex.mutable_at(i) = r.sex;
    strength.mutable_at(i) = r.strength;
    mom_allele.mutable_at(i) = r.mom_allele;
    dad_allele.mutable_at(i) = r.dad_allele;
  }
  py::dict d;
  d["id"] = id;
  d["mother"] = mother;
  d["father"] = father;
  d["born"] = born;
  d["died"] = died;
  d["sex"] = sex;
  d["strength"] = strength;
  d["mom_allele"] = mom_allele;
  d["dad_allele"] = dad_allele;
  return d;
}

py::array_t<std::uint8_t> ScreenArray(const Screen& screen) {
  py::array_t<std::uint8_t> a({kScreenHeight, kScreenWidth});
  std::memcpy(a.mutable_data(), screen.pixel.data(), screen.pixel.size());
  return a;
}

py::bytes PngBytes(const Screen& screen) {
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* f = open_memstream(&data, &size);
  if (!f) throw std::runtime_error("cannot make the screen's PNG: out of memory");
  std::string error;
  const bool written = write_png(screen, f, &error);
  std::fclose(f);
  std::string png(data ? data : "", data ? size : 0);
  std::free(data);
  if (!written) throw std::runtime_error("cannot make the screen's PNG: " + error);
  return py::bytes(png);
}

py::array_t<std::uint8_t> PaletteArray() {
  py::array_t<std::uint8_t> a({16, 3});
  std::uint8_t* p = a.mutable_data();
  for (std::size_t i = 0; i < kVgaPalette.size(); ++i) {
    p[3 * i] = kVgaPalette[i].r;
    p[3 * i + 1] = kVgaPalette[i].g;
    p[3 * i + 2] = kVgaPalette[i].b;
  }
  a.attr("flags").attr("writeable") = false;
  return a;
}

}  // namespace quorblet::python
