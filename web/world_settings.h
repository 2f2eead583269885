// The world's parameters from the page's address: every key that is not
// seed, pace or until names a parameter of the world's definition, set
// through the definition's own setter, so that the page takes what
// quorblet-batch --set takes ("mating_exponent=2", "velocity=2@5000") and
// words its refusals the same.
#pragma once

#include <string_view>

#include "sim/world_def.h"
#include "web/address.h"

namespace quorblet {

// The definition the address's world keys make. A key or value the
// definition refuses goes into address.problems with the definition's own
// message and is dropped from address.world; a world whose settings do not
// hold together (CheckWorld) is refused whole, and the classic world runs.
WorldDef WorldOfAddress(PageAddress& address);

// The world of settings, one "NAME=VALUE" or "NAME=VALUE@TICK" a line (the
// fields beside the canvas, a world file's settings as its reader gives
// them), each read as --set reads it, then checked whole: the first
// refusal, def then partly set.
Result<> SetLines(WorldDef& def, std::string_view lines);

}  // namespace quorblet
