// A world definition as text: the world file's form (which world files
// hold, and the window's Save world writes), and what a picture or a
// recording of a world other than the classic one says of itself: the seed,
// the tick, the world's parameters, and the command that makes it again.
// Text only: reading a world file is the world file reader's (TOML).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "sim/world_def.h"

namespace quorblet {

// The definition as a world file: every parameter (each one listed, see
// Listed) with its meaning and range in a comment, the seed when given, the changes last.
std::string WorldFileText(const WorldDef& world, std::optional<std::uint64_t> seed = std::nullopt);

// A parameter's value as a world file writes it: a number, or a named
// value in quotes ("lose").
std::string TomlValue(Param p, double v);

// --set NAME=VALUE for each parameter that is not the default's, then each
// change as --set NAME=VALUE@TICK; empty for the classic world.
std::string SetOptions(const WorldDef& world);

// "QUORBLET seed S tick T, custom world: velocity=2 ...; made again by:
// quorblet-batch --seed S --ticks T --set velocity=2 ... OPTION FILE";
// without the tick and --ticks for tick 0 (a run to its end); empty for the
// classic world (whose pictures carry no note).
std::string WorldNote(const WorldDef& world, std::uint64_t seed, std::int64_t tick, const std::string& option);

}  // namespace quorblet
