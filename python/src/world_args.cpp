// Keyword arguments, seeds and seed lists from Python.
#include "world_args.h"

#include <algorithm>
#include <cmath>

#include "run/world_file.h"
#include "words/quote.h"
#include "words/seeds.h"
#include "words/setting.h"

namespace quorblet::python {

// Turns Python objects into settings, world definitions and seeds, and turns refusals into Python
// exceptions: TypeError for a wrong kind of object or an unknown name, ValueError for a bad value.
// WorldOf builds one WorldDef in a fixed order, the world file, then the plain keywords, then the
// changes, and each setting is checked by itself before it is applied. SeedOf and SeedsOf take the
// finished definition because the largest seed depends on it.
std::string TypeName(const py::handle& value) {
  return Shown(py::str(py::type::handle_of(value).attr("__name__")).cast<std::string>());
}

namespace {

// A number given as a number (a bool is not one).
double NumberOf(const py::handle& value, const std::string& name) {
  // In Python a bool is an int, so PyNumber_Check alone would let True through as 1.0.
  if (py::isinstance<py::bool_>(value) || !PyNumber_Check(value.ptr())) {
    throw py::type_error(name + " takes a number or text, not " + TypeName(value));
  }
  const double v = PyFloat_AsDouble(value.ptr());
  // PyFloat_AsDouble returns -1.0 both for a real -1 and on failure, so only the error indicator
  // tells them apart. An int too large for a double ends here, with Python's own exception.
  if (v == -1.0 && PyErr_Occurred()) throw py::error_already_set();
  return v;
}

// A change's tick: a whole number given as one (an int, not a float or
// text); refused as --set NAME=VALUE@TICK refuses it.
std::int32_t TickOf(const py::handle& tick, const std::string& name, const py::handle& value) {
  if (py::isinstance<py::bool_>(tick) || !PyIndex_Check(tick.ptr())) {
    throw py::type_error("a change's tick takes a whole number, not " + TypeName(tick));
  }
  const py::int_ n = py::reinterpret_steal<py::int_>(PyNumber_Index(tick.ptr()));
  const long long v = PyLong_AsLongLong(n.ptr());
  // An int past 64 bits, such as 2**70, leaves an error set and joins the ticks that ChangeTickOf
  // refuses, so both get the same message.
  const std::optional<std::int32_t> t = PyErr_Occurred() ? std::nullopt : ChangeTickOf(v);
  if (!t) {
    // The pending error is cleared before repr runs, as Python code must not be called with an
    // exception set.
    PyErr_Clear();
    const std::string shown =
        py::isinstance<py::str>(value) ? value.cast<std::string>() : FormatNumber(NumberOf(value, name));
    throw py::value_error(BadChangeTick(name, shown, py::repr(n).cast<std::string>()));
  }
  return *t;
}

void Raise(const Result<>& result) {
  if (!result) throw py::value_error(result.failure().line);
}

Setting Checked(const Result<Setting>& setting) {
  if (!setting) throw py::value_error(setting.failure().line);
  return *setting;
}

}  // namespace

Param ParamOf(const std::string& name) {
  const std::optional<Param> p = FindParam(name);
  if (!p) {
    // As Python words an unknown keyword: the name alone, with the nearest known one.
    throw py::type_error(UnknownParameter(name));
  }
  return *p;
}

Setting SettingOf(const std::string& name, const py::handle& value) {
  const Param p = ParamOf(name);
  if (py::isinstance<py::str>(value)) return Checked(ReadSettingAt(name, value.cast<std::string>()));
  return Checked(CheckSetting(p, NumberOf(value, name)));
}

WorldDef WorldOf(const py::dict& params) {
  WorldDef def;
  // A world file first, whatever the keywords' order: they override it, as
  // --set after --world does.
  if (params.contains("world")) {
    const py::object path = params["world"];
    if (!py::isinstance<py::str>(path) && !py::hasattr(path, "__fspath__")) {
      throw py::type_error("world takes the path of a world file, not " + TypeName(path));
    }
    WorldFile file;
    Raise(ReadWorldFile(py::str(py::module_::import("os").attr("fspath")(path)), &file));
    def = file.world;
  }
  py::object changes = py::none();
  for (const auto& [key, value] : params) {
    const std::string name = key.cast<std::string>();
    if (name == "world") continue;
    if (name == "changes") {
      // Held back until the loop ends, so that changes come after every start value wherever
      // changes= stands among the keywords. None counts as not given.
      changes = py::reinterpret_borrow<py::object>(value);
      continue;
    }
    Apply(def, SettingOf(name, value));
  }
  if (!changes.is_none()) {
    if (py::isinstance<py::str>(changes) || !py::isinstance<py::iterable>(changes)) {
      throw py::type_error("changes takes a list of (tick, name, value)");
    }
    for (const py::handle change : changes) {
      // Text is a sequence too: without the first test "abc" would pass as a change of three
      // items.
      if (py::isinstance<py::str>(change) || !py::isinstance<py::sequence>(change) || py::len(change) != 3) {
        throw py::type_error("changes takes a list of (tick, name, value)");
      }
      const py::sequence c = py::reinterpret_borrow<py::sequence>(change);
      const std::string name = py::str(c[1]);
      const Param p = ParamOf(name);
      const std::int32_t tick = TickOf(c[0], name, c[2]);
      // With --set NAME=VALUE@TICK's checks and messages.
      Apply(def, Checked(py::isinstance<py::str>(c[2]) ? ReadSetting(name, c[2].cast<std::string>(), tick)
                                                       : CheckSetting(p, NumberOf(c[2], name), tick)));
    }
  }
  return def;
}

void Check(const WorldDef& def) { Raise(CheckWorld(def)); }

std::uint64_t SeedOf(const py::handle& seed, const WorldDef& def) {
  const std::string takes(SeedTakes(def));
  if (py::isinstance<py::bool_>(seed) || !PyIndex_Check(seed.ptr())) {
    throw py::type_error("seed must be " + takes + ", not " + TypeName(seed));
  }
  const py::int_ n = py::reinterpret_steal<py::int_>(PyNumber_Index(seed.ptr()));
  // Read as an unsigned 64-bit number: a negative one or one past it fails.
  const unsigned long long v = PyLong_AsUnsignedLongLong(n.ptr());
  // The error is asked for before v is compared, as a failed conversion also returns a number. A
  // seed of -3 fails to convert, one just past LastSeed(def) converts and fails the comparison,
  // and both end in the ValueError below.
  const std::optional<std::uint64_t> s =
      PyErr_Occurred() || v > LastSeed(def) ? std::nullopt : std::optional<std::uint64_t>(v);
  if (!s) {
    PyErr_Clear();
    throw py::value_error("seed must be " + takes + ", not " + Shown(py::repr(n).cast<std::string>()));
  }
  return *s;
}

std::vector<std::uint64_t> SeedsOf(const py::handle& seeds, const WorldDef& def) {
  if (py::isinstance<py::str>(seeds)) {
    const std::string text = seeds.cast<std::string>();
    const auto list = ParseSeedList(text, LastSeed(def));
    if (!list) throw py::value_error(MustBe("seeds", SeedListTakesUpTo(LastSeed(def)), text));
    return *list;
  }
  // Bytes iterate as their byte values, which no one means as seeds.
  const bool bytes =
      py::isinstance<py::bytes>(seeds) || PyByteArray_Check(seeds.ptr()) || PyMemoryView_Check(seeds.ptr());
  if (bytes || !py::isinstance<py::iterable>(seeds)) {
    throw py::type_error("seeds take an iterable of seeds or a list such as '1-200', not " + TypeName(seeds));
  }
  std::vector<std::uint64_t> list;
  for (const py::handle s : seeds) list.push_back(SeedOf(s, def));
  std::sort(list.begin(), list.end());
  // std::unique drops only equal neighbours, hence the sort before it: [7, 3, 7] becomes 3, 7, 7
  // and then 3, 7. An empty iterable gives an empty list, not an error.
  list.erase(std::unique(list.begin(), list.end()), list.end());
  return list;
}

}  // namespace quorblet::python
