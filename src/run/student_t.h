// Student's t distribution for whole degrees of freedom: the chance that
// |T| stays below a value, and the two-sided 95 % point of the intervals,
// exact to double precision. Worked out with only the operations IEEE
// arithmetic rounds exactly (no library function beside sqrt), so that
// every machine gets the same bits.
#pragma once

#include <cstdint>

namespace quorblet {

// P(|T| < t) for t >= 0 and df >= 1 degrees of freedom (NaN otherwise),
// summed in closed form (a finite series in the angle atan(t / sqrt(df))).
double TwoSidedTChance(double t, std::int64_t df);

// The t with P(|T| < t) = 0.95, df >= 1 (NaN below).
double TwoSidedT95Point(std::int64_t df);

}  // namespace quorblet
