// Single runs to a tick limit and sweeps, as the batch runner makes them.
#include "runs.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "arrays.h"
#include "grid.h"
#include "held_world.h"
#include "sim/end_words.h"
#include "world_args.h"

namespace quorblet::python {

namespace {

std::string TypeName(const py::handle& value) {
  return py::str(py::type::handle_of(value).attr("__name__"));
}

// A whole number from low to high, as the option of that name takes it.
std::int64_t WholeOf(const py::handle& v, const char* name, std::int64_t low, std::int64_t high) {
  const std::string range = std::to_string(low) + " to " + std::to_string(high);
  if (py::isinstance<py::bool_>(v) || !PyIndex_Check(v.ptr())) {
    throw py::type_error(std::string(name) + " must be a whole number from " + range + ", not " +
                         TypeName(v));
  }
  const py::int_ n = py::reinterpret_steal<py::int_>(PyNumber_Index(v.ptr()));
  int overflow = 0;
  const long long x = PyLong_AsLongLongAndOverflow(n.ptr(), &overflow);
  if (overflow != 0 || x < low || x > high) {
    throw py::value_error(std::string(name) + " must be a whole number from " + range + ", not " +
                          py::repr(n).cast<std::string>());
  }
  return x;
}

// The batch runner's summary of the sweep's rows, without its newline.
std::string Summary(const std::vector<SweepRow>& rows) {
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* f = open_memstream(&data, &size);
  if (!f) return {};
  WriteSweepSummary(rows, rows.size(), f);
  std::fclose(f);
  std::string s(data ? data : "", data ? size : 0);
  std::free(data);
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

py::dict RowColumns(const std::vector<SweepRow>& rows) {
  const py::ssize_t n = static_cast<py::ssize_t>(rows.size());
  py::array_t<std::int32_t> seed(n), end_tick(n), population(n);
  py::array_t<double> mean(n);
  py::list end(n);
  const py::str full("full"), ticks("ticks"), oom("oom");
  for (py::ssize_t i = 0; i < n; ++i) {
    const SweepRow& r = rows[i];
    seed.mutable_at(i) = r.seed;
    end_tick.mutable_at(i) = r.result.end_tick;
    population.mutable_at(i) = r.result.population;
    mean.mutable_at(i) = r.result.mean_strength;
    const End e = r.result.outcome.end;
    end[i] = e == End::Full ? full : e == End::OutOfMemory ? oom : ticks;
  }
  py::dict d;
  d["seed"] = seed;
  d["end"] = end;
  d["end_tick"] = end_tick;
  d["population"] = population;
  d["mean_strength"] = mean;
  return d;
}

// Every sample of every row's whole run (those of the ticks a settled run
// only counted included), with the row each belongs to.
py::dict SampleTable(const std::vector<SweepRow>& rows) {
  std::vector<PopulationSample> all;
  std::vector<std::int64_t> owner;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    WorldSamples{rows[r].samples, rows[r].result.end_tick}.ForEach([&](const PopulationSample& s) {
      all.push_back(s);
      owner.push_back(static_cast<std::int64_t>(r));
    });
  }
  py::dict d = SampleColumns(all);
  py::array_t<std::int64_t> row(static_cast<py::ssize_t>(owner.size()));
  std::copy(owner.begin(), owner.end(), row.mutable_data());
  d["row"] = row;
  return d;
}

}  // namespace

bool PythonInterrupted() { return PyErr_CheckSignals() != 0; }

HeldWorld::Stopped RunReleased(HeldWorld& w, std::int64_t target, bool until_settled) {
  // Ticks between two looks: a tick of the classic world takes a few
  // microseconds, so letting go of the lock costs well under 1 % of them,
  // and a look comes a fraction of a millisecond after Ctrl-C.
  constexpr std::int64_t kTicksBetweenLooks = 16;
  while (true) {
    const std::int64_t to = std::min(target, w.world().time + kTicksBetweenLooks);
    HeldWorld::Stopped stopped;
    {
      py::gil_scoped_release release;
      stopped = w.RunTo(to, until_settled);
    }
    if (stopped != HeldWorld::Stopped::AtTick || to >= target) return stopped;
    if (PythonInterrupted()) throw py::error_already_set();
  }
}

std::int64_t TicksOf(const py::handle& ticks) { return WholeOf(ticks, "ticks", 0, INT32_MAX); }

py::dict RunSamples(const py::handle& seed_arg, const py::handle& ticks_arg,
                    const py::dict& params) {
  const std::uint16_t seed = SeedOf(seed_arg);
  const std::int64_t ticks = TicksOf(ticks_arg);
  const WorldDef def = WorldOf(params);
  Check(def);
  HeldWorld w(def, seed, false);
  // A world that has settled takes samples of nobody from then on: they are
  // counted, not run, as a sweep counts them.
  const auto stopped = RunReleased(w, ticks, true);
  std::vector<PopulationSample> samples = w.samples();
  if (stopped == HeldWorld::Stopped::Settled) {
    const std::vector<PopulationSample> taken = samples;
    samples.clear();
    WorldSamples{taken, static_cast<std::int32_t>(ticks)}.ForEach(
        [&](const PopulationSample& s) { samples.push_back(s); });
  }
  py::dict d;
  d["samples"] = SampleColumns(samples);
  d["end"] = w.ended() ? w.end_words() : EndWords(Outcome{}, ticks);
  return d;
}

py::dict Sweep(const py::handle& seeds, const py::handle& ticks, const py::handle& jobs,
               const py::handle& vary, bool samples, const py::dict& params) {
  GridPlan plan;
  plan.seeds = SeedsOf(seeds);
  plan.ticks = TicksOf(ticks);
  plan.jobs = jobs.is_none() ? 0 : static_cast<int>(WholeOf(jobs, "jobs", 1, 1024));
  plan.samples = samples;
  const WorldDef base = WorldOf(params);

  // The grid: each varied parameter's values, set over the keywords' world.
  std::vector<std::string> names;
  std::vector<std::vector<py::object>> values;
  if (!vary.is_none()) {
    if (!py::isinstance<py::dict>(vary)) {
      throw py::type_error("vary takes a dict of parameter name -> list of values");
    }
    for (const auto& [key, list] : py::reinterpret_borrow<py::dict>(vary)) {
      const std::string name = py::str(key);
      if (py::isinstance<py::str>(list) || !py::isinstance<py::iterable>(list)) {
        throw py::type_error("vary: " + name + " takes a list of values, not " + TypeName(list));
      }
      std::vector<py::object> v;
      for (const py::handle x : list) v.push_back(py::reinterpret_borrow<py::object>(x));
      if (v.empty()) throw py::value_error("vary: " + name + " has no values");
      WorldDef scratch = base;
      SetParam(scratch, name, v.front());  // an unknown name fails here, as a keyword would
      names.push_back(name);
      values.push_back(std::move(v));
    }
  }
  std::vector<int> counts;
  for (const auto& v : values) counts.push_back(static_cast<int>(v.size()));
  const std::vector<std::vector<int>> points = GridPoints(counts);
  for (const std::vector<int>& point : points) {
    WorldDef def = base;
    for (std::size_t k = 0; k < names.size(); ++k) SetParam(def, names[k], values[k][point[k]]);
    Check(def);
    plan.worlds.push_back(std::move(def));
  }

  std::vector<SweepRow> rows;
  bool complete = false;
  {
    py::gil_scoped_release release;
    complete = RunGrid(plan, &rows, [] {
      py::gil_scoped_acquire acquire;
      return PythonInterrupted();
    });
  }
  if (!complete) throw py::error_already_set();  // the signal's error, set by the stop

  py::dict d;
  d["rows"] = RowColumns(rows);
  py::dict varied;
  const std::size_t per_point = plan.seeds.size();
  for (std::size_t k = 0; k < names.size(); ++k) {
    py::array_t<std::int64_t> index(static_cast<py::ssize_t>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) index.mutable_at(r) = points[r / per_point][k];
    varied[py::str(names[k])] = index;
  }
  d["vary"] = varied;
  if (samples) d["samples"] = SampleTable(rows);
  d["summary"] = Summary(rows);
  return d;
}

}  // namespace quorblet::python
