// The two chances the rules work out from strengths: the selection draw's
// death chance and the mating draw's conception chance. The world's tables
// hold them for the strengths the rules make; a strength without a bin is
// worked out here, the same way.
#pragma once

#include <cmath>

#include "sim/world_def.h"

namespace quorblet {

// The death chance of a creature of this strength: death_max at
// strength_min, falling in a line to death_min at strength_max (MaxP -
// (strength - MinS) / (MaxS - MinS) * (MaxP - MinP)).
inline double DeathChance(const WorldRules& r, double strength) {
  return r.death_max - (strength - r.strength_min) / (r.strength_max - r.strength_min) * (r.death_max - r.death_min);
}

// The conception chance of a female and a male whose strengths differ by
// difference: (1 / (|difference| + 1)) to the power mating_exponent, with
// the library's pow at run time.
inline double ConceptionChance(const WorldRules& r, double difference) {
  return std::pow(1.0 / (std::fabs(difference) + 1.0), r.mating_exponent);
}

}  // namespace quorblet
