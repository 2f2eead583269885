// The standard normal distribution: its upper tail and the points that cut
// a given tail off, to within a bit of the nearest double (the 97.5 % point
// the nearest itself). Worked out, as Student's t
// is, with only the operations IEEE arithmetic rounds exactly (no library
// function beside sqrt), so that every machine gets the same bits. A point
// is asked for by its tail (0.025 for the 97.5 % point), which a double
// holds far closer than it holds 0.975.
#pragma once

namespace quorblet {

// P(Z > z) (NaN for NaN; 0 past 38, 1 below -38).
double NormalTail(double z);

// The z with P(Z > z) = tail, 0 < tail < 1 (NaN otherwise): the 97.5 %
// point is NormalUpperPoint(0.025).
double NormalUpperPoint(double tail);

// The normal's upper 2.5 % point, worked out once.
double Normal975();

}  // namespace quorblet
