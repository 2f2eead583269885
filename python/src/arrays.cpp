// Columns of numbers filled straight from the world's records and screen.
#include "arrays.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/headless_backend.h"
#include "run/csv_schema.h"
#include "run/measure_columns.h"

namespace quorblet::python {

namespace {

// A column of n values, value(i) for i from 0 to n - 1, as T.
template <class T, class Value>
py::array_t<T> Column(py::ssize_t n, Value value) {
  py::array_t<T> column(n);
  T* at = column.mutable_data();
  for (py::ssize_t i = 0; i < n; ++i) at[i] = static_cast<T>(value(i));
  return column;
}

// The same as a whole number's column (int32) or a value's (float64).
template <class Value>
py::array Column(bool whole, py::ssize_t n, Value value) {
  // The element type is known only at run time, hence the untyped py::array returned. Two
  // arguments select the template above, not this one again.
  if (whole) return Column<std::int32_t>(n, value);
  return Column<double>(n, value);
}

}  // namespace

// The columns follow DumpColumns(), so a column added to the dump appears here too. Row i is slot
// i of the table, for the first G slots.
py::dict CreatureColumns(const World& w) {
  const py::ssize_t n = w.G;
  py::dict d;
  for (const DumpColumn& c : DumpColumns()) {
    d[c.name] = Column(c.whole, n, [&](py::ssize_t i) { return c.value(static_cast<int>(i), *w.Greeks[i]); });
  }
  // Not a dump column: it lets a caller filter out table entries that are no longer living.
  d["alive"] = Column<bool>(n, [&](py::ssize_t i) { return w.Greeks[i]->living(); });
  return d;
}

void RowMeasureColumns(const Measures& measures, std::span<const RowMeasures> rows, py::dict& d) {
  const py::ssize_t n = static_cast<py::ssize_t>(rows.size());
  for (const MeasureColumn& c : MeasureColumns(measures, true)) {
    const Measure m = c.measure;
    if (m == Measure::died_out) {
      // A float64 column, for the NaN of a world that did not die out.
      d[c.name.c_str()] = Column<double>(n, [&](py::ssize_t i) {
        return rows[i].died_out ? *rows[i].died_out : std::numeric_limits<double>::quiet_NaN();
      });
    } else if (m == Measure::peak_population) {
      // One measure gives two columns here: part 0 is the peak's size, the other part the tick it
      // was reached.
      d[c.name.c_str()] = Column<std::int32_t>(
          n, [&](py::ssize_t i) { return c.part == 0 ? rows[i].peak_population : rows[i].peak_tick; });
    } else {
      // The remaining measures are taken from the row's end values, as int32 when Info marks them
      // as counts and float64 otherwise.
      d[c.name.c_str()] = Column(Info(m).count, n, [&](py::ssize_t i) { return ValueOf(m, rows[i].end, c.part); });
    }
  }
}

// The measured span is indexed by the sample's own row, so it must be at least as long as samples
// whenever measures yields a column; the empty defaults go together.
py::dict SampleColumns(std::span<const PopulationSample> samples, const Measures& measures,
                       std::span<const SampleMeasures> measured) {
  const py::ssize_t n = static_cast<py::ssize_t>(samples.size());
  py::dict d;
  // The keys come from the CSV header's text, so they match the samples file; the fixed indices
  // below rely on its order.
  const std::vector<std::string> names = CsvFields(kSampleColumns);  // tick, population, mean_strength
  d[names[0].c_str()] = Column<std::int32_t>(n, [&](py::ssize_t i) { return samples[i].tick; });
  d[names[1].c_str()] = Column<std::int32_t>(n, [&](py::ssize_t i) { return samples[i].population; });
  d[names[2].c_str()] = Column<double>(n, [&](py::ssize_t i) { return samples[i].mean_strength; });
  for (const MeasureColumn& c : MeasureColumns(measures, false)) {
    d[c.name.c_str()] =
        Column(Info(c.measure).count, n, [&](py::ssize_t i) { return ValueOf(c.measure, measured[i], c.part); });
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
    // The id is the row's position plus one, so rows[0] is creature 1 and the vector must stay in
    // id order.
    id.mutable_at(i) = i + 1;
    mother.mutable_at(i) = r.mother;
    father.mutable_at(i) = r.father;
    born.mutable_at(i) = r.born;
    // A negative died marks a creature still living and becomes NaN, which is why this column is
    // float64: 1200 gives 1200.0, -1 gives NaN.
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
  // Copies the pixels row by row in one block, so the screen's buffer must hold exactly 480 x 640
  // = 307200 bytes, the array's size.
  std::memcpy(a.mutable_data(), screen.pixel.data(), screen.pixel.size());
  return a;
}

py::bytes PngBytes(const Screen& screen) {
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* f = open_memstream(&data, &size);
  if (!f) throw std::runtime_error("cannot make the screen's PNG: out of memory");
  const Result<> written = write_png(screen, f);
  // The stream must be closed before data and size are read: open_memstream brings them up to date
  // only on a flush or close.
  std::fclose(f);
  std::string png(data ? data : "", data ? size : 0);
  // The buffer is the caller's to free, and goes before the throw below so that a failed write
  // does not leak it.
  std::free(data);
  if (!written) throw std::runtime_error("cannot make the screen's PNG: " + written.failure().line);
  return py::bytes(png);
}

py::array_t<std::uint8_t> PaletteArray() {
  py::array_t<std::uint8_t> a({16, 3});
  std::uint8_t* p = a.mutable_data();
  // Colour i fills bytes 3i to 3i + 2, so colour 2 lies at 6, 7 and 8; the palette may not exceed
  // the 16 rows allocated.
  for (std::size_t i = 0; i < kVgaPalette.size(); ++i) {
    p[3 * i] = kVgaPalette[i].r;
    p[3 * i + 1] = kVgaPalette[i].g;
    p[3 * i + 2] = kVgaPalette[i].b;
  }
  // Cleared only after the fill, since mutable_data throws on an array that is not writeable.
  a.attr("flags").attr("writeable") = false;
  return a;
}

}  // namespace quorblet::python
