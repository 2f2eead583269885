// Single runs to a tick limit and sweeps, as the batch runner makes them.
#include "runs.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "arrays.h"
#include "held_world.h"
#include "run/csv_schema.h"
#include "run/experiment.h"
#include "run/grid.h"
#include "run/measure_columns.h"
#include "run/tally.h"
#include "sim/end_words.h"
#include "world_args.h"

namespace quorblet::python {

namespace {

// A whole number from low to high, as the option of that name takes it.
std::int64_t WholeOf(const py::handle& v, const char* name, std::int64_t low, std::int64_t high) {
  const std::string range = std::to_string(low) + " to " + std::to_string(high);
  if (py::isinstance<py::bool_>(v) || !PyIndex_Check(v.ptr())) {
    throw py::type_error(std::string(name) + " must be a whole number from " + range + ", not " + TypeName(v));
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

// The batch runner's summary: with a grid a line a point, then the line of
// all the runs (without the last newline).
std::string Summary(const ExperimentPlan& plan, const std::vector<SweepRow>& rows,
                    const std::vector<std::size_t>& points) {
  std::string text;
  Tally all, point;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    all.Add(rows[r].result);
    point.Add(rows[r].result);
    if (!plan.grid.empty() && (r + 1 == rows.size() || points[r + 1] != points[r])) {
      text += point.Line(static_cast<std::int64_t>(plan.seeds.size()), plan.grid.Label(points[r]));
      point = Tally();
    }
  }
  text += all.Line(static_cast<std::int64_t>(plan.Runs()));
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// The grid of vary, a dict of parameter name -> values (a list of numbers,
// or text as --vary takes it: "0,2,8", "0:0.002:0.0005"), in its order.
Grid GridOf(const WorldDef& base, const py::handle& vary) {
  if (!py::isinstance<py::dict>(vary)) {
    throw py::type_error("vary takes a dict of parameter name -> list of values");
  }
  Grid grid;
  for (const auto& [key, values] : py::reinterpret_borrow<py::dict>(vary)) {
    const std::string name = py::str(key);
    const Param p = ParamOf(name);
    Result<> added;
    if (py::isinstance<py::str>(values)) {
      added = AddAxis(grid, base, name, values.cast<std::string>());
    } else if (py::isinstance<py::iterable>(values)) {
      std::vector<double> list;
      for (const py::handle v : values) {
        if (py::isinstance<py::str>(v)) {
          // One value, not a list or a range of them.
          const std::string text = v.cast<std::string>();
          const std::optional<double> number = ParseNumber(text);
          if (!number) {
            const Result<Setting> read = ReadSetting(name, text);
            throw py::value_error(read ? "vary: " + name + " takes numbers" : read.failure().line);
          }
          list.push_back(*number);
        } else {
          // TypeError or ValueError with the definition's words.
          const double number = SettingOf(name, v).value;
          list.push_back(number == 0 ? 0.0 : number);  // -0 as 0, as the rows show it
        }
      }
      if (list.empty()) throw py::value_error("vary: " + name + " has no values");
      added = AddAxis(grid, base, p, list);
    } else {
      throw py::type_error("vary: " + name + " takes a list of values, not " + TypeName(values));
    }
    if (!added) throw py::value_error(added.failure().line);
  }
  return grid;
}

py::dict RowColumns(const std::vector<SweepRow>& rows, const Measures& measures, bool wide_seeds) {
  const py::ssize_t n = static_cast<py::ssize_t>(rows.size());
  // Seeds as 32-bit numbers, as they always were, or Philox's 64-bit ones.
  py::array_t<std::int32_t> seed(wide_seeds ? 0 : n), end_tick(n), population(n);
  py::array_t<std::uint64_t> wide_seed(wide_seeds ? n : 0);
  py::array_t<double> mean(n);
  py::list end(n);
  // The three words made once, each row taking one of them.
  const py::str full(EndName(Outcome{End::Full})), ticks(EndName(Outcome{})),
      oom(EndName(Outcome::out_of_memory(nullptr)));
  for (py::ssize_t i = 0; i < n; ++i) {
    const SweepRow& r = rows[i];
    if (wide_seeds) wide_seed.mutable_at(i) = r.seed;
    else seed.mutable_at(i) = static_cast<std::int32_t>(r.seed);
    end_tick.mutable_at(i) = r.result.end_tick;
    population.mutable_at(i) = r.result.population;
    mean.mutable_at(i) = r.result.mean_strength;
    const End e = r.result.outcome.end;
    end[i] = e == End::Full ? full : e == End::OutOfMemory ? oom : ticks;
  }
  const std::vector<std::string> names = CsvFields(kRowColumns);  // seed, end, end_tick, population, mean_strength
  py::dict d;
  if (wide_seeds) d[names[0].c_str()] = wide_seed;
  else d[names[0].c_str()] = seed;
  d[names[1].c_str()] = end;
  d[names[2].c_str()] = end_tick;
  d[names[3].c_str()] = population;
  d[names[4].c_str()] = mean;
  if (!measures.empty()) {
    std::vector<RowMeasures> ms;
    ms.reserve(rows.size());
    for (const SweepRow& r : rows) ms.push_back(r.measures);
    RowMeasureColumns(measures, ms, d);
  }
  return d;
}

}  // namespace

std::string SummaryOf(const py::handle& seeds, const py::handle& ticks, const py::handle& vary, const py::dict& params,
                      const py::list& ends, const py::list& end_ticks, const py::list& populations) {
  ExperimentPlan plan;
  plan.world = WorldOf(params);
  plan.seeds = SeedsOf(seeds, plan.world);
  plan.ticks = TicksOf(ticks);
  if (!vary.is_none()) plan.grid = GridOf(plan.world, vary);
  std::vector<SweepRow> rows(py::len(ends));
  std::vector<std::size_t> points(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    rows[r].result.outcome = EndNamed(ends[r].cast<std::string>()).value_or(Outcome{});
    rows[r].result.end_tick = end_ticks[r].cast<std::int32_t>();
    rows[r].result.population = populations[r].cast<std::int32_t>();
    points[r] = plan.PointOf(r);
  }
  return Summary(plan, rows, points);
}

Measures MeasuresOf(const py::handle& measures) {
  Measures m;
  if (measures.is_none()) return m;
  std::vector<std::string> names;
  if (py::isinstance<py::str>(measures)) {
    names.push_back(measures.cast<std::string>());
  } else if (py::isinstance<py::iterable>(measures)) {
    for (const py::handle name : measures) {
      if (!py::isinstance<py::str>(name)) throw py::type_error("measures takes names, not " + TypeName(name));
      names.push_back(name.cast<std::string>());
    }
  } else {
    throw py::type_error("measures takes a list of names, not " + TypeName(measures));
  }
  for (const std::string& n : names) {
    if (const Result<> read = ParseMeasures(n, &m); !read) throw py::value_error(read.failure().line);
  }
  return m;
}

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

// sample_every=, as --sample-every takes it (None: 75).
std::int32_t SampleEveryOf(const py::handle& every) {
  return every.is_none() ? kSampleEvery : static_cast<std::int32_t>(WholeOf(every, "sample_every", 1, INT32_MAX));
}

py::dict RunSamples(const py::handle& seed_arg, const py::handle& ticks_arg, const py::dict& params,
                    const py::handle& measures_arg, const py::handle& sample_every) {
  const Measures measures = MeasuresOf(measures_arg);
  const std::int32_t every = SampleEveryOf(sample_every);
  const WorldDef def = WorldOf(params);
  const std::uint64_t seed = SeedOf(seed_arg, def);
  const std::int64_t ticks = TicksOf(ticks_arg);
  Check(def);
  HeldWorld w(def, seed, false, every);
  // A world that has settled takes samples of nobody from then on: they are
  // counted, not run, as a sweep counts them.
  const auto stopped = RunReleased(w, ticks, true);
  std::vector<PopulationSample> samples = w.samples();
  std::vector<SampleMeasures> measured = w.measured();
  if (stopped == HeldWorld::Stopped::Settled) {
    const std::vector<PopulationSample> taken = samples;
    const std::vector<SampleMeasures> taken_measured = measured;
    samples.clear();
    measured.clear();
    ForEachMeasured(WorldSamples{taken, static_cast<std::int32_t>(ticks), every}, taken_measured,
                    [&](const PopulationSample& s, const SampleMeasures& m) {
                      samples.push_back(s);
                      measured.push_back(m);
                    });
  }
  py::dict d;
  d["samples"] = SampleColumns(samples, measures, measured);
  d["end"] = w.ended() ? w.end_words() : EndWords(Outcome{}, ticks);
  return d;
}

namespace {

// A keyword sets its parameter from the start, as --set does, unless it
// gives a change ("2@500"): then it cannot be varied as well.
void RefuseSetAndVaried(const Grid& grid, const py::dict& params) {
  for (const GridAxis& a : grid.axes()) {
    const std::string name(Info(a.param).name);
    if (!params.contains(name)) continue;
    const py::object value = params[name.c_str()];
    if (py::isinstance<py::str>(value) && value.cast<std::string>().find('@') != std::string::npos) continue;
    throw py::value_error(name + " is both set and varied: give it one or the other");
  }
}

// The sweep's plan from its arguments, every point's world checked whole
// (the keywords' world when nothing varies).
ExperimentPlan SweepPlan(const py::handle& seeds, const py::handle& ticks, const py::handle& jobs,
                         const py::handle& vary, bool samples, const py::dict& params, const py::handle& measures,
                         const py::handle& sample_every) {
  ExperimentPlan plan;
  plan.sample_every = SampleEveryOf(sample_every);
  plan.measures = MeasuresOf(measures);
  plan.world = WorldOf(params);
  plan.seeds = SeedsOf(seeds, plan.world);
  plan.ticks = TicksOf(ticks);
  plan.jobs = jobs.is_none() ? 0 : static_cast<int>(WholeOf(jobs, "jobs", 1, 1024));
  plan.samples = samples;
  if (!vary.is_none()) {
    plan.grid = GridOf(plan.world, vary);
    RefuseSetAndVaried(plan.grid, params);
  }
  if (const Result<> checked = CheckGrid(plan.world, plan.grid); !checked) {
    throw py::value_error(checked.failure().line);
  }
  return plan;
}

// What a sweep's runs gave: the rows, their points and (when asked) every
// sample of every row with the row it is of.
struct SweepRuns {
  std::vector<SweepRow> rows;
  std::vector<std::size_t> points;
  std::vector<PopulationSample> samples;
  std::vector<SampleMeasures> measured;
  std::vector<std::int64_t> owner;
};

// One row as it streams in.
void Take(const ExperimentPlan& plan, const ExperimentRow& r, SweepRuns& runs) {
  if (plan.samples) {
    ForEachMeasured(WorldSamples{r.row.samples, r.row.result.end_tick, plan.sample_every}, r.row.measured,
                    [&](const PopulationSample& s, const SampleMeasures& m) {
                      runs.samples.push_back(s);
                      if (!plan.measures.empty()) runs.measured.push_back(m);
                      runs.owner.push_back(static_cast<std::int64_t>(runs.rows.size()));
                    });
  }
  runs.rows.push_back({r.row.seed, r.row.result, {}, {}, r.row.measures, {}});
  runs.points.push_back(r.point);
}

// The plan's runs without the lock, given up at Ctrl-C (the signal's error
// raised).
SweepRuns RunSweep(ExperimentPlan& plan) {
  SweepRuns runs;
  runs.rows.reserve(plan.Runs());
  runs.points.reserve(plan.Runs());
  std::atomic<bool> abandon{false};
  plan.abandon = &abandon;
  {
    py::gil_scoped_release release;
    RunExperiment(
        plan, AllRuns(plan.Runs()),
        [&](const ExperimentRow& r) {
          if (abandon.load()) return false;
          Take(plan, r, runs);
          return true;
        },
        [&] {
          py::gil_scoped_acquire acquire;
          if (!PythonInterrupted()) return false;
          abandon.store(true);
          return true;
        });
  }
  if (abandon.load()) throw py::error_already_set();  // the signal's error, set by the stop
  return runs;
}

// Each varied parameter's value in each row: whole numbers as int64.
py::dict VariedColumns(const Grid& grid, const std::vector<std::size_t>& points) {
  py::dict varied;
  const py::ssize_t n = static_cast<py::ssize_t>(points.size());
  for (std::size_t k = 0; k < grid.axes().size(); ++k) {
    const GridAxis& axis = grid.axes()[k];
    auto value = [&](py::ssize_t r) { return axis.values[grid.Indices(points[r])[k]]; };
    if (Info(axis.param).whole) {
      py::array_t<std::int64_t> column(n);
      for (py::ssize_t r = 0; r < n; ++r) column.mutable_at(r) = static_cast<std::int64_t>(value(r));
      varied[py::str(Info(axis.param).name)] = column;
    } else {
      py::array_t<double> column(n);
      for (py::ssize_t r = 0; r < n; ++r) column.mutable_at(r) = value(r);
      varied[py::str(Info(axis.param).name)] = column;
    }
  }
  return varied;
}

// Every sample of every row, with the row it is of.
py::dict SampleTable(const ExperimentPlan& plan, const SweepRuns& runs) {
  py::dict table = SampleColumns(runs.samples, plan.measures, runs.measured);
  py::array_t<std::int64_t> row(static_cast<py::ssize_t>(runs.owner.size()));
  std::copy(runs.owner.begin(), runs.owner.end(), row.mutable_data());
  table["row"] = row;
  return table;
}

}  // namespace

py::dict Sweep(const py::handle& seeds, const py::handle& ticks, const py::handle& jobs, const py::handle& vary,
               bool samples, const py::dict& params, const py::handle& measures, const py::handle& sample_every) {
  ExperimentPlan plan = SweepPlan(seeds, ticks, jobs, vary, samples, params, measures, sample_every);
  const SweepRuns runs = RunSweep(plan);
  py::dict d;
  d["rows"] = RowColumns(runs.rows, plan.measures, plan.world.generator != GeneratorKind::classic);
  d["vary"] = VariedColumns(plan.grid, runs.points);
  if (samples) d["samples"] = SampleTable(plan, runs);
  d["summary"] = Summary(plan, runs.rows, runs.points);
  return d;
}

}  // namespace quorblet::python
