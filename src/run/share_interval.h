// A share of runs (those that died out, those that filled the table) with
// its Wilson 95 % score interval: p = k / n, z the normal's exact upper
// 2.5 % point, the ends (p + z^2 / 2n -+ z sqrt(p (1 - p) / n + z^2 / 4n^2))
// / (1 + z^2 / n). Unlike p -+ z se it stays within 0 to 1 and keeps its
// width at k = 0 or k = n.
#pragma once

#include <cstdint>
#include <string>

namespace quorblet {

struct ShareInterval {
  double share = 0.0, low = 0.0, high = 0.0;  // fractions of 1; all NaN for n = 0
};

ShareInterval WilsonInterval(std::int64_t k, std::int64_t n);

// "8.0%, 95% CI 4.1-15.0%" (n > 0), "0.0%" for n = 0: as the summary line
// words a share.
std::string ShareWords(std::int64_t k, std::int64_t n);

}  // namespace quorblet
