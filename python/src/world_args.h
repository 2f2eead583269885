// Python's keyword arguments made into a world definition, through the same
// ReadSetting and CheckWorld as every other front door, so that a bad value raises
// ValueError with the command line's message and an unknown name TypeError.
//
// A parameter's keyword takes a number (population=300, death_max=0.002), or
// text as --set takes it, which may carry a tick: death_max="0@5000" changes
// death_max at tick 5000. changes=[(tick, name, value), ...] lists changes
// at ticks, so that one parameter can have a start value and changes.
// world="saved.toml" reads a world file first, as --world does; the other
// keywords override it.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sim/world_def.h"

namespace quorblet::python {

namespace py = pybind11;

// The parameter of that name; TypeError (with the nearest known name) when
// there is none.
Param ParamOf(const std::string& name);

// A value's type as a message names it: "list", "NoneType".
std::string TypeName(const py::handle& value);

// One keyword's setting, read as the definition reads every setting: text
// as --set takes it ("2", "lose", "0@5000"), a number as a number. Throws
// TypeError for an unknown name or a value that is neither a number nor
// text, ValueError with the definition's message for a bad value.
Setting SettingOf(const std::string& name, const py::handle& value);

// The world of the keywords (every one a parameter, or changes=). The whole
// definition is not checked here: see Check.
WorldDef WorldOf(const py::dict& params);

// Raises ValueError with CheckWorld's message unless def holds as a whole.
void Check(const WorldDef& def);

// A seed as the programs take it: a whole number from 0 to 65535.
std::uint64_t SeedOf(const py::handle& seed, const WorldDef& def);

// Seeds as a sweep takes them: the command line's list ("1-200", "all",
// "1,7,100-200") or an iterable of seeds; in seed order, each once.
std::vector<std::uint64_t> SeedsOf(const py::handle& seeds, const WorldDef& def);

}  // namespace quorblet::python
