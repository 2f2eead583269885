// The closed-form series of Student's t, inverted by Newton's steps from
// below; far out, where the series grows long, the Cornish-Fisher expansion
// about the normal, whose first omitted term is below 4e-16 there.
#include "run/student_t.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace quorblet {

namespace {

// Past this many degrees of freedom the expansion stands in for the series.
constexpr std::int64_t kSeriesUpTo = 1000;

// P(|T| < t) at the angle theta = atan(t / sqrt(df)): for odd df
// (2/pi) (theta + sin cos (1 + 2/3 cos^2 + 2.4/3.5 cos^4 + ...)), for even df
// sin (1 + 1/2 cos^2 + 1.3/2.4 cos^4 + ...), each to the power df - 2. The
// powers of cos^2 are taken afresh from log1p(-sin^2) every 32 terms, so
// that a rounded cos^2 does not compound.
double ChanceAtAngle(double theta, std::int64_t df) {
  if (df == 1) return 2.0 * theta / std::numbers::pi;
  const double s = std::sin(theta), c = std::cos(theta);
  const double c2 = c * c, log_c2 = std::log1p(-s * s);
  const bool odd = df % 2 == 1;
  double ratios = 1.0, power = 1.0, sum = 1.0;
  for (std::int64_t k = 1; 2 * k <= df - 2; ++k) {
    ratios *= odd ? static_cast<double>(2 * k) / static_cast<double>(2 * k + 1)
                  : static_cast<double>(2 * k - 1) / static_cast<double>(2 * k);
    power = k % 32 == 0 ? std::exp(static_cast<double>(k) * log_c2) : power * c2;
    sum += ratios * power;
  }
  return odd ? 2.0 / std::numbers::pi * (theta + s * c * sum) : s * sum;
}

double Chance(double t, std::int64_t df) { return ChanceAtAngle(std::atan(t / std::sqrt(static_cast<double>(df))), df); }

// The density of |T| at t: twice Student's.
double Density(double t, std::int64_t df) {
  const double n = static_cast<double>(df);
  return 2.0 * std::exp(std::lgamma((n + 1.0) / 2.0) - std::lgamma(n / 2.0) - (n + 1.0) / 2.0 * std::log1p(t * t / n)) /
         std::sqrt(n * std::numbers::pi);
}

// The normal's two-sided point of chance: a rational start (good to 5e-4),
// then Halley's steps on erfc.
double NormalPoint(double chance) {
  const double q = std::sqrt(-2.0 * std::log((1.0 - chance) / 2.0));
  double z = q - (2.515517 + 0.802853 * q + 0.010328 * q * q) /
                     (1.0 + 1.432788 * q + 0.189269 * q * q + 0.001308 * q * q * q);
  for (int i = 0; i < 3; ++i) {
    const double e = std::erfc(z / std::numbers::sqrt2) - (1.0 - chance);  // the two tails, less theirs
    const double u = -e / 2.0 * std::sqrt(2.0 * std::numbers::pi) * std::exp(z * z / 2.0);
    z -= u / (1.0 + z * u / 2.0);
  }
  return z;
}

// Cornish-Fisher: t = z + g1/df + g2/df^2 + g3/df^3 + g4/df^4.
double FarOut(double chance, std::int64_t df) {
  const double z = NormalPoint(chance), z2 = z * z, n = static_cast<double>(df);
  const double g1 = (z2 + 1.0) * z / 4.0;
  const double g2 = ((5.0 * z2 + 16.0) * z2 + 3.0) * z / 96.0;
  const double g3 = (((3.0 * z2 + 19.0) * z2 + 17.0) * z2 - 15.0) * z / 384.0;
  const double g4 = ((((79.0 * z2 + 776.0) * z2 + 1482.0) * z2 - 1920.0) * z2 - 945.0) * z / 92160.0;
  return z + (g1 + (g2 + (g3 + g4 / n) / n) / n) / n;
}

}  // namespace

double TwoSidedTChance(double t, std::int64_t df) {
  if (df < 1 || !(t >= 0.0)) return std::numeric_limits<double>::quiet_NaN();
  return Chance(t, df);
}

double TwoSidedTPoint(double chance, std::int64_t df) {
  if (df < 1 || !(chance > 0.0 && chance < 1.0)) return std::numeric_limits<double>::quiet_NaN();
  if (df > kSeriesUpTo) return FarOut(chance, df);
  // The chance is concave in t: Newton's steps from the normal's point,
  // which lies below every t's, climb to the root without passing it, and
  // stop where rounding no longer lets them climb.
  double t = NormalPoint(chance);
  for (int i = 0; i < 200; ++i) {
    const double next = t + (chance - Chance(t, df)) / Density(t, df);
    if (!(next > t)) break;
    t = next;
  }
  return t;
}

}  // namespace quorblet
