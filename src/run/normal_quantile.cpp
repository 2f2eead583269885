// The upper tail: near the middle 1/2 less Marsaglia's series, phi(z) (z +
// z^3/3 + z^5/(3 5) + ...), every term positive; farther out Laplace's
// continued fraction phi(z) / (z + 1/(z + 2/(z + 3/(z + ...)))), which
// keeps the tail's own digits where 1/2 less the series would cancel them.
// The density's exponential is a series of our own. The point by Newton's
// steps from 0.
#include "run/normal_quantile.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace quorblet {

namespace {

constexpr double kFarthest = 38.0;    // past it the tail is below the least double
constexpr double kSeriesBelow = 1.0;  // the series up to here, the fraction beyond
constexpr int kFractionDepth = 5000;  // its terms, evaluated from the last

// exp(x) for 0 <= x <= 722: its series, every term positive (so nothing is
// lost to cancellation), to the first term below 1e-20 of the sum.
double ExpUp(double x) {
  double term = 1.0, sum = 1.0;
  for (int k = 1; k < 4000 && term > 1e-20 * sum; ++k) {
    term *= x / k;
    sum += term;
  }
  return sum;
}

// The normal's density at z.
double Density(double z) { return 1.0 / (ExpUp(z * z / 2.0) * std::sqrt(2.0 * std::numbers::pi)); }

// P(Z > z) for z >= 0.
double UpperTail(double z) {
  if (z < kSeriesBelow) {
    const double z2 = z * z;
    double term = z, sum = z;
    for (int k = 1; k < 400 && term > 1e-20 * sum; ++k) {
      term *= z2 / (2 * k + 1);
      sum += term;
    }
    return 0.5 - Density(z) * sum;
  }
  double f = z;
  for (int k = kFractionDepth; k >= 1; --k) f = z + k / f;
  return Density(z) / f;
}

}  // namespace

double NormalTail(double z) {
  if (std::isnan(z)) return z;
  if (z > kFarthest) return 0.0;
  if (z < -kFarthest) return 1.0;
  return z >= 0.0 ? UpperTail(z) : 1.0 - UpperTail(-z);
}

double NormalUpperPoint(double tail) {
  if (!(tail > 0.0 && tail < 1.0)) return std::numeric_limits<double>::quiet_NaN();
  // A tail above 1/2 is the mirror of 1 - tail (exact there).
  if (tail > 0.5) return -NormalUpperPoint(1.0 - tail);
  // The tail is convex and falls: Newton's steps from 0 climb to the point
  // without passing it, and stop where rounding no longer lets them climb.
  double z = 0.0;
  for (int i = 0; i < 400; ++i) {
    const double next = z + (UpperTail(z) - tail) / Density(z);
    if (!(next > z) || next > kFarthest) break;
    z = next;
  }
  return z;
}

double Normal975() {
  static const double z = NormalUpperPoint(0.025);
  return z;
}

}  // namespace quorblet
