// The module's runs that return tables: one world's samples, and sweeps and
// grids of worlds on C++ threads with the interpreter lock released. The
// columns come back as numpy arrays; the Python side makes the DataFrames.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>

#include "held_world.h"
#include "sim/measures.h"

namespace quorblet::python {

namespace py = pybind11;

// Whether Ctrl-C (or another signal with a Python handler) came: its error
// is then set, to be raised. Asked with the interpreter lock held.
bool PythonInterrupted();

// A tick count as --ticks takes it: a whole number from 0.
std::int64_t TicksOf(const py::handle& ticks);

// Runs w as HeldWorld::RunTo does, with the interpreter lock let go of a few
// ticks at a time, so that other Python threads run meanwhile; between them
// it looks for Ctrl-C, which raises KeyboardInterrupt (the world stopped at
// the end of a tick, usable). Called with the lock held.
HeldWorld::Stopped RunReleased(HeldWorld& w, std::int64_t target, bool until_settled);

// The run of seed in the world of params to ticks, as the batch runner's
// single run: {"samples": columns, "end": "ticks 100000" / "full 12681" ...}.
// measures: None, a list of names or one text "variance,sd" (as --measure);
// sample_every: None (75) or the ticks between two samples (--sample-every).
py::dict RunSamples(const py::handle& seed, const py::handle& ticks, const py::dict& params,
                    const py::handle& measures = py::none(), const py::handle& sample_every = py::none());

// The sweep of seeds (or the grid of vary, a dict of name -> list of values,
// over them): {"rows": columns, "vary": {name: index of its value, a row},
// "samples": columns with "row" (the row each belongs to), when asked,
// "summary": the batch runner's summary line}.
py::dict Sweep(const py::handle& seeds, const py::handle& ticks, const py::handle& jobs, const py::handle& vary,
               bool samples, const py::dict& params, const py::handle& measures = py::none(),
               const py::handle& sample_every = py::none());

// The batch runner's summary of rows already run (each row's end words,
// end tick and population, in the experiment's order), as Sweep words it.
std::string SummaryOf(const py::handle& seeds, const py::handle& ticks, const py::handle& vary, const py::dict& params,
                      const py::list& ends, const py::list& end_ticks, const py::list& populations);

// The measures named by measures (None: none), as --measure reads them;
// ValueError with its message.
Measures MeasuresOf(const py::handle& measures);

}  // namespace quorblet::python
