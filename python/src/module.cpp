// The compiled part of the Python module quorblet: the World class, the
// palette and the runs whose tables quorblet/__init__.py makes DataFrames of.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "arrays.h"
#include "held_world.h"
#include "run/csv_schema.h"
#include "run/grid.h"
#include "run/interval.h"
#include "run/measure_columns.h"
#include "runs.h"
#include "sim/measures.h"
#include "world_args.h"

namespace py = pybind11;
using quorblet::python::HeldWorld;

namespace {

// The World of Python: a held world, and whether a run has it while the
// interpreter lock is let go, when no other thread may touch it.
struct PyWorld {
  // HeldWorld can be neither copied nor moved, and its runner is built on references to its own
  // members. Behind a pointer it keeps its address while pybind11 moves the PyWorld around it.
  std::unique_ptr<HeldWorld> held;
  // A plain bool is enough, because it is read and written only with the interpreter lock held:
  // Run sets it before the first release and clears it once the lock is back.
  bool running = false;

  // The methods below reach the world through here. A second thread gets a RuntimeError at once
  // instead of waiting, and so does a Python signal handler that touches the world between two
  // slices of a run.
  HeldWorld& use() {
    if (running) throw std::runtime_error("this World is running in another thread");
    return *held;
  }
};

// The definition comes first because the seed is read against it. Check comes before HeldWorld is
// made, since that constructor already seeds and starts the world.
PyWorld MakeWorld(const py::handle& seed, bool draw, const py::kwargs& params) {
  const quorblet::WorldDef def = quorblet::python::WorldOf(params);
  const std::uint64_t s = quorblet::python::SeedOf(seed, def);
  quorblet::python::Check(def);
  return PyWorld{std::make_unique<HeldWorld>(def, s, draw)};
}

py::object EndOf(PyWorld& p) {
  HeldWorld& w = p.use();
  if (!w.ended()) return py::none();
  return py::str(w.end_words());
}

// Runs in slices through RunReleased, then reports as step() does. From tick 0, run(100) goes to
// 16, 32 and so on to 96, then 100, with a look for signals after each slice but the last.
py::object Run(PyWorld& p, const py::object& ticks) {
  HeldWorld& w = p.use();
  // Also passed as until_settled: a run to a given tick carries a settled world on to that tick,
  // while a run without one would otherwise tick it on with nothing left to change.
  const bool to_end = ticks.is_none();
  // A bad ticks argument throws here, before the flag is set, so the world stays usable.
  const std::int64_t target = to_end ? INT64_MAX : quorblet::python::TicksOf(ticks);
  p.running = true;
  try {
    quorblet::python::RunReleased(w, target, to_end);
  } catch (...) {
    // Ctrl-C arrives here as an exception, with the lock held again. Were the flag left set, use()
    // would refuse this world from then on.
    p.running = false;
    throw;
  }
  // Must be cleared before EndOf, which goes through use() itself.
  p.running = false;
  return EndOf(p);
}

const quorblet::Screen& ScreenOf(PyWorld& p) {
  const HeldWorld& w = p.use();
  if (!w.screen()) throw py::value_error("this world is not drawn: make it with draw=True");
  return *w.screen();
}

// Creatures living now and their mean strength, as a sample counts them.
std::pair<std::int32_t, double> Counts(PyWorld& p) {
  // Taken from the world as it stands, not from the last sample kept. The population and
  // mean_strength properties each come here, so reading both samples the world twice.
  std::int32_t pop = 0;
  double mean = 0.0;
  Sample(p.use().world(), pop, mean);
  return {pop, mean};
}

}  // namespace

// Names with a leading underscore are for the Python package to call. pybind11 turns the C++
// exceptions into Python's: value_error into ValueError, runtime_error into RuntimeError.
PYBIND11_MODULE(_quorblet, m) {
  m.doc() = "QUORBLET's worlds, runs and sweeps (the compiled part of quorblet)";
  m.attr("__version__") = QUORBLET_VERSION;
  m.attr("PALETTE") = quorblet::python::PaletteArray();

  py::class_<PyWorld>(m, "World", R"(A world of QUORBLET, made from its seed and parameters.

World(seed, draw=False, **params): seed 0 to 65535; draw=True draws it on a
screen of its own (screen(), _repr_png_). Every world parameter is a keyword
(population=300, death_max=0.002, or as text as --set takes it, which may
carry a tick: death_max="0@5000"); changes=[(tick, name, value), ...] lists
changes of rule parameters at ticks; world="saved.toml" reads a world file
first, as --world does. The world starts at tick 0, seeded.)")
      .def(py::init(&MakeWorld), py::arg("seed"), py::arg("draw") = false)
      .def("run", &Run, py::arg("ticks") = py::none(),
           R"(Runs to tick `ticks` (a tick of the world, not a count), or with None to its end.

Returns None while the world still runs, else its end as the batch runner
words it ("full 12681", "out of memory 3 PLACE"). With None a world that has
died out for good stops there (None). Ctrl-C raises KeyboardInterrupt at the
end of a tick; the world stays as it is then and runs on. Other Python
threads run meanwhile (the interpreter lock is let go).)")
      .def(
          "step",
          [](PyWorld& p) {
            // The lock is held throughout the tick, so the running flag isn't needed here.
            p.use().Step();
            return EndOf(p);
          },
          "One tick (none once the world has ended); returns as run() does.")
      .def_property_readonly("tick", [](PyWorld& p) { return p.use().world().time; })
      .def_property_readonly(
          "population", [](PyWorld& p) { return Counts(p).first; }, "Creatures living now.")
      .def_property_readonly(
          "mean_strength", [](PyWorld& p) { return Counts(p).second; },
          "Their mean strength, summed as a sample sums it (0 when none live).")
      .def_property_readonly("end", &EndOf, "None while running, else how it ended.")
      .def_property_readonly("seed", [](PyWorld& p) { return p.use().seed(); })
      .def_property_readonly("draw", [](PyWorld& p) { return p.use().draws(); })
      .def_property_readonly(
          "world", [](PyWorld& p) { return quorblet::Describe(p.use().world().def); },
          "The parameters that differ from the defaults, as --set would give them.")
      .def(
          "creatures", [](PyWorld& p) { return quorblet::python::CreatureColumns(p.use().world()); },
          "The population table, every slot: a dict of numpy arrays, one a column of --dump, and alive "
          "(bool), whether the slot's creature is living.")
      .def("_pedigree", [](PyWorld& p) { return quorblet::python::PedigreeColumns(p.use().world().lineage->rows()); })
      .def(
          "samples",
          [](PyWorld& p, const py::object& measures) {
            // The held world takes its measures whatever is asked here; the names only choose
            // columns, so they can be picked after the run.
            const quorblet::Measures m = quorblet::python::MeasuresOf(measures);
            return quorblet::python::SampleColumns(p.use().samples(), m, p.use().measured());
          },
          py::arg("measures") = py::none(),
          "The samples taken so far: a dict of numpy arrays tick, population, mean_strength, and a column a\n"
          "measure of measures (names as --measure takes them: variance, sd, males, ...).")
      .def(
          "screen", [](PyWorld& p) { return quorblet::python::ScreenArray(ScreenOf(p)); },
          "The screen (draw=True only): (480, 640) uint8 palette indices, as --screenshot.")
      .def("_repr_png_",
           [](PyWorld& p) -> py::object {
             // None tells a notebook that there is no picture, so it falls back to the text form,
             // where screen() raises ValueError.
             if (!p.use().screen()) return py::none();
             return quorblet::python::PngBytes(*p.use().screen());
           })
      .def("__repr__", [](PyWorld& p) {
        const HeldWorld& w = p.use();
        // An unended world with default parameters reads "<quorblet.World seed 7 tick 150
        // population 42>". During a run in another thread even repr() raises, through use().
        std::string s = "<quorblet.World seed " + std::to_string(w.seed()) + " tick " + std::to_string(w.world().time) +
                        " population " + std::to_string(Counts(p).first);
        const std::string custom = quorblet::Describe(w.world().def);
        if (!custom.empty()) s += " world: " + custom;
        if (w.ended()) s += " " + w.end_line();
        return s + ">";
      });

  // Words the summary from finished rows without running anything. The three lists are matched by
  // index, in the experiment's order: with 3 seeds, rows 0 to 2 are the first point's and rows 3
  // to 5 the second's.
  m.def("_summary", &quorblet::python::SummaryOf, py::arg("seeds"), py::arg("ticks"), py::arg("vary"),
        py::arg("params"), py::arg("ends"), py::arg("end_ticks"), py::arg("populations"));
  // The report's 95 % interval uses the summaries' Student's t, so that the figure and the
  // batch runner's `--band ci` agree for few worlds.
  m.def("_t95", &quorblet::TwoSidedT95, py::arg("df"));
  // The report's words as the batch runner's: a varied value as the rows print it, and the
  // measures (as --measure reads them) that are columns of the samples.
  m.def("_value_text", &quorblet::ValueText, py::arg("value"));
  m.def(
      "_sample_measures",
      [](const py::handle& measures) {
        py::list names;
        for (const quorblet::MeasureColumn& c : quorblet::MeasureColumns(quorblet::python::MeasuresOf(measures), false))
          names.append(c.name);
        return names;
      },
      py::arg("measures"));
  // A sample's own columns (tick, population, mean_strength), as the rows' schema names them.
  m.def("_sample_columns", [] { return quorblet::CsvFields(quorblet::kSampleColumns); });
  // Reads params and seeds with the same calls as _sweep, so the list has the seeds in the order
  // they run within each point.
  m.def(
      "_seed_list",
      [](const py::handle& seeds, const py::dict& params) {
        return quorblet::python::SeedsOf(seeds, quorblet::python::WorldOf(params));
      },
      py::arg("seeds"), py::arg("params"));
  // Makes an undrawn world for this call alone. If it settles early, the samples left up to ticks
  // are filled in without running them.
  m.def("_run", &quorblet::python::RunSamples, py::arg("seed"), py::arg("ticks"), py::arg("params"),
        py::arg("measures") = py::none(), py::arg("sample_every") = py::none());
  // The arguments are read into a plan before the lock is let go; during the runs it is retaken
  // only to look for signals. The result has a "samples" table only when samples is true.
  m.def("_sweep", &quorblet::python::Sweep, py::arg("seeds"), py::arg("ticks"), py::arg("jobs"), py::arg("vary"),
        py::arg("samples"), py::arg("params"), py::arg("measures") = py::none(), py::arg("sample_every") = py::none());
}
