// Student's t distribution for whole degrees of freedom: the chance that
// |T| stays below a value, and its inverse, the two-sided points of the
// intervals, exact to double precision.
#pragma once

#include <cstdint>

namespace quorblet {

// P(|T| < t) for t >= 0 and df >= 1 degrees of freedom, summed in closed
// form (a finite series in the angle atan(t / sqrt(df))).
double TwoSidedTChance(double t, std::int64_t df);

// The t with P(|T| < t) = chance (0 < chance < 1), df >= 1; NaN outside.
double TwoSidedTPoint(double chance, std::int64_t df);

}  // namespace quorblet
