// The cosine and sine of a heading drawn as a fraction of a full turn, worked
// out with additions, multiplications and divisions only, each rounded as
// IEEE 754 rounds it: every build (x86-64, ARM64, WebAssembly) gives the same
// bits, which the C libraries' cosines and sines do not promise.
#pragma once

#include <cstdint>
#include <numbers>

namespace quorblet {

struct CosSin {
  double cos;
  double sin;
};

namespace turn_sine {

// 1 / n!, each factorial exact in a double, each quotient rounded once.
constexpr double InverseFactorial(int n) {
  double f = 1.0;
  for (int k = 2; k <= n; ++k) f *= k;
  return 1.0 / f;
}

}  // namespace turn_sine

// The cosine and sine of m x 2^-53 of a full turn (m below 2^53): the turn
// is split into the nearest quarter q = (m + 2^50) >> 51 and the rest
// f = m - q x 2^51 (|f| <= 2^50), an angle r = f x (pi / 2^52) of at most an
// eighth of a turn; sin r and cos r are their Taylor series to r^17 and r^18
// by Horner's rule in r^2, and the quarter turns them.
inline CosSin TurnCosSin(std::uint64_t m) {
  using turn_sine::InverseFactorial;
  const std::uint64_t q = (m + (std::uint64_t{1} << 50)) >> 51;
  const auto f = static_cast<std::int64_t>(m) - static_cast<std::int64_t>(q << 51);
  const double r = static_cast<double>(f) * (std::numbers::pi * 0x1p-52);
  const double r2 = r * r;
  // The series' coefficients from the highest power down, signs in.
  static constexpr double kSin[] = {InverseFactorial(17),  -InverseFactorial(15), InverseFactorial(13),
                                    -InverseFactorial(11), InverseFactorial(9),   -InverseFactorial(7),
                                    InverseFactorial(5),   -InverseFactorial(3)};
  static constexpr double kCos[] = {-InverseFactorial(18), InverseFactorial(16),  -InverseFactorial(14),
                                    InverseFactorial(12),  -InverseFactorial(10), InverseFactorial(8),
                                    -InverseFactorial(6),  InverseFactorial(4),   -InverseFactorial(2)};
  double s = 0.0, c = 0.0;
  for (const double k : kSin) s = s * r2 + k;
  for (const double k : kCos) c = c * r2 + k;
  const double sin_r = r + r * r2 * s;
  const double cos_r = 1.0 + r2 * c;
  switch (q & 3) {
    case 0:
      return {cos_r, sin_r};
    case 1:
      return {-sin_r, cos_r};
    case 2:
      return {-cos_r, -sin_r};
    default:
      return {sin_r, -cos_r};
  }
}

}  // namespace quorblet
