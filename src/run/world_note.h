// What a picture or a recording of a world other than the classic one says
// of itself: the seed, the tick, the world's parameters, and the command
// that makes the picture again.
#pragma once

#include <cstdint>
#include <string>

#include "sim/world_def.h"

namespace quorblet {

// --set NAME=VALUE for each parameter that is not the default's, then each
// change as --set NAME=VALUE@TICK; empty for the classic world.
std::string SetOptions(const WorldDef& world);

// "QUORBLET seed S tick T, custom world: velocity=2 ...; made again by:
// quorblet-batch --seed S --ticks T --set velocity=2 ... OPTION FILE";
// empty for the classic world (whose pictures carry no note).
std::string WorldNote(const WorldDef& world, std::uint16_t seed, std::int64_t tick,
                      const std::string& option);

}  // namespace quorblet
