// The closed-form series of Student's t, inverted by Newton's steps from
// below; far out, where the series grows long, the Cornish-Fisher expansion
// about the normal, whose first omitted term is below 4e-16 there. The
// powers of cos^2 are carried in two doubles (a rounded cos^2 would compound
// over hundreds of terms) and the angle is an arctangent of our own.
#include "run/student_t.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace quorblet {

namespace {

// Past this many degrees of freedom the expansion stands in for the series.
constexpr std::int64_t kSeriesUpTo = 1000;
// The normal's upper 2.5 % point, which every t's lies above.
constexpr double kNormal975 = 1.959963984540054;

// A number as the sum of two doubles, the second below the first's last bit.
struct Twice {
  double hi, lo;
};

// a + b exactly, when |a| >= |b|.
Twice QuickSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a * b exactly (Dekker's split, no fused multiply-add).
Twice Product(double a, double b) {
  constexpr double kSplit = 134217729.0;  // 2^27 + 1
  const double ca = kSplit * a, ah = ca - (ca - a), al = a - ah;
  const double cb = kSplit * b, bh = cb - (cb - b), bl = b - bh;
  const double p = a * b;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

Twice Times(const Twice& x, const Twice& y) {
  const Twice p = Product(x.hi, y.hi);
  return QuickSum(p.hi, p.lo + (x.hi * y.lo + x.lo * y.hi));
}

// atan(y) for |y| <= tan(pi / 8): its series, 24 terms (the next below 1e-20).
double AtanSeries(double y) {
  const double y2 = y * y;
  double sum = 0.0;
  for (int k = 23; k >= 0; --k) sum = (k % 2 == 0 ? 1.0 : -1.0) / (2 * k + 1) + y2 * sum;
  return y * sum;
}

// atan(x) for x >= 0, brought within the series' reach about 0, pi / 4 or
// pi / 2.
double Atan(double x) {
  constexpr double kTanEighth = 0.41421356237309503;  // tan(pi / 8), sqrt(2) - 1
  if (x <= kTanEighth) return AtanSeries(x);
  if (x < 1.0 / kTanEighth) return std::numbers::pi / 4.0 + AtanSeries((x - 1.0) / (x + 1.0));
  return std::numbers::pi / 2.0 - AtanSeries(1.0 / x);
}

// x to a whole power n >= 0 by squaring.
double Power(double x, std::int64_t n) {
  double r = 1.0;
  for (; n > 0; n /= 2, x *= x) {
    if (n % 2 == 1) r *= x;
  }
  return r;
}

// P(|T| < t): with q = df + t^2, cos^2 = df / q and sin = t / sqrt(q) of the
// angle theta = atan(t / sqrt(df)), for odd df (2/pi) (theta + sin cos (1 +
// 2/3 cos^2 + 2.4/3.5 cos^4 + ...)), for even df sin (1 + 1/2 cos^2 +
// 1.3/2.4 cos^4 + ...), each to the power df - 2.
double Chance(double t, std::int64_t df) {
  const double n = static_cast<double>(df), q = n + t * t;
  const double theta = Atan(t / std::sqrt(n));
  if (df == 1) return 2.0 * theta / std::numbers::pi;
  // cos^2 = 1 - t^2 / q, in two doubles.
  const Twice c2 = QuickSum(1.0, -(t * t / q));
  const bool odd = df % 2 == 1;
  double ratios = 1.0, sum = 1.0;
  Twice power{1.0, 0.0};
  for (std::int64_t k = 1; 2 * k <= df - 2; ++k) {
    ratios *= odd ? static_cast<double>(2 * k) / static_cast<double>(2 * k + 1)
                  : static_cast<double>(2 * k - 1) / static_cast<double>(2 * k);
    power = Times(power, c2);
    sum += ratios * (power.hi + power.lo);
  }
  const double s = t / std::sqrt(q);
  return odd ? 2.0 / std::numbers::pi * (theta + s * std::sqrt(n) / std::sqrt(q) * sum) : s * sum;
}

// The density of |T| at t, twice Student's (the Newton steps' slope: its
// last bits do not matter, only that every machine takes the same steps).
double Density(double t, std::int64_t df) {
  // Gamma((df + 1) / 2) / Gamma(df / 2), from df = 1 or 2 up in steps of 2.
  const double root_pi = std::sqrt(std::numbers::pi);
  double ratio = df % 2 == 1 ? 1.0 / root_pi : root_pi / 2.0;
  for (std::int64_t m = df % 2 == 1 ? 1 : 2; m + 2 <= df; m += 2)
    ratio *= static_cast<double>(m + 1) / static_cast<double>(m);
  const double n = static_cast<double>(df), c2 = n / (n + t * t);
  // c2 to the power (df + 1) / 2.
  const double decay = df % 2 == 1 ? Power(c2, (df + 1) / 2) : Power(c2, df / 2) * std::sqrt(c2);
  return 2.0 * ratio * decay / std::sqrt(n * std::numbers::pi);
}

// Cornish-Fisher: t = z + g1/df + g2/df^2 + g3/df^3 + g4/df^4.
double FarOut(std::int64_t df) {
  const double z = kNormal975, z2 = z * z, n = static_cast<double>(df);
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

double TwoSidedT95Point(std::int64_t df) {
  if (df < 1) return std::numeric_limits<double>::quiet_NaN();
  if (df > kSeriesUpTo) return FarOut(df);
  // The chance is concave in t: Newton's steps from the normal's point,
  // below every t's, climb to the root without passing it, and stop where
  // rounding no longer lets them climb.
  double t = kNormal975;
  for (int i = 0; i < 200; ++i) {
    const double next = t + (0.95 - Chance(t, df)) / Density(t, df);
    if (!(next > t)) break;
    t = next;
  }
  return t;
}

}  // namespace quorblet
