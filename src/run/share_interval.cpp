// Wilson's score interval and its words.
#include "run/share_interval.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "run/normal_quantile.h"

namespace quorblet {

ShareInterval WilsonInterval(std::int64_t k, std::int64_t n) {
  // A share needs n above 0 and k from 0 to n; anything else gives NaN in all three fields, and no
  // division by a zero m is reached.
  if (n <= 0 || k < 0 || k > n) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan, nan};
  }
  const double z = Normal975(), z2 = z * z, m = static_cast<double>(n);
  const double p = static_cast<double>(k) / m;
  const double centre = p + z2 / (2.0 * m);
  // For k = 8 and n = 100, centre is about 0.0992, half 0.0565 and scale 1.0384, so the ends come
  // to 0.041 and 0.150.
  const double half = z * std::sqrt(p * (1.0 - p) / m + z2 / (4.0 * m * m));
  const double scale = 1.0 + z2 / m;
  // At k = 0 or k = n one end is the share itself, exactly.
  const double low = k == 0 ? 0.0 : (centre - half) / scale;
  const double high = k == n ? 1.0 : (centre + half) / scale;
  return {p, low, high};
}

std::string ShareWords(std::int64_t k, std::int64_t n) {
  char text[96];
  // Answered before WilsonInterval, whose NaN would otherwise be printed.
  if (n <= 0) return "0.0%";
  const ShareInterval s = WilsonInterval(k, n);
  std::snprintf(text, sizeof text, "%.1f%%, 95%% CI %.1f-%.1f%%", 100.0 * s.share, 100.0 * s.low, 100.0 * s.high);
  return text;
}

}  // namespace quorblet
