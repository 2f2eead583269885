// What a summed quantity can be, so that an interval about its mean never
// reaches past it: a population from 0 to its table's places, a strength
// (and a least or greatest strength) from 0 to 9, a variance from 0 to
// 20.25 (half the worlds at 0, half at 9), a standard deviation to 4.5, a
// count of creatures to the places, an age and a count of births or deaths
// from 0 up, a share or a frequency from 0 to 1, and fis from -1 to 1.
#pragma once

#include <limits>

#include "sim/measures.h"

namespace quorblet {

struct ValueRange {
  double low = 0.0;
  double high = std::numeric_limits<double>::infinity();
  // v within the range (NaN stays NaN).
  double Clip(double v) const { return v < low ? low : v > high ? high : v; }
};

ValueRange StrengthRange();
ValueRange PopulationRange(int capacity);
// A measure's values in a table of capacity places.
ValueRange RangeOf(Measure m, int capacity);

}  // namespace quorblet
