// Welford's running mean and sum of squares; a table of t.
#include "run/interval.h"

#include <cmath>
#include <limits>

namespace quorblet {

double TwoSidedT95(std::int64_t df) {
  static constexpr double kT[31] = {0,      12.7062, 4.3027, 3.1824, 2.7764, 2.5706, 2.4469, 2.3646,
                                    2.3060, 2.2622,  2.2281, 2.2010, 2.1788, 2.1604, 2.1448, 2.1314,
                                    2.1199, 2.1098,  2.1009, 2.0930, 2.0860, 2.0796, 2.0739, 2.0687,
                                    2.0639, 2.0595,  2.0555, 2.0518, 2.0484, 2.0452, 2.0423};
  if (df < 1) return std::numeric_limits<double>::quiet_NaN();
  // Entry 0 of the table is only a filler, so df itself is the index.
  if (df <= 30) return kT[df];
  // Between the tabled points 30, 40, 60, 120 and infinity, linear in 1/df.
  static constexpr double kDf[5] = {30, 40, 60, 120, 0};
  static constexpr double kAt[5] = {2.0423, 2.0211, 2.0003, 1.9799, 1.959964};
  const double x = 1.0 / static_cast<double>(df);
  for (int i = 0; i < 4; ++i) {
    const double x0 = 1.0 / kDf[i], x1 = kDf[i + 1] > 0 ? 1.0 / kDf[i + 1] : 0.0;
    // For df = 50, x = 0.02 lies between 1/60 and 1/40 at a weight of 0.4, giving 2.0003 + 0.4 *
    // 0.0208 = 2.0086.
    if (x <= x0 && x >= x1) return kAt[i + 1] + (kAt[i] - kAt[i + 1]) * (x - x1) / (x0 - x1);
  }
  return kAt[4];
}

void MeanInterval::Add(double v) {
  ++n_;
  const double d = v - mean_;
  mean_ += d / static_cast<double>(n_);
  // One factor is the distance from the old mean, the other from the new, so d must be taken
  // before mean_ moves. Values 2 then 4 leave mean 3 and squares 2 * 1 = 2.
  squares_ += d * (v - mean_);
}

double MeanInterval::se() const {
  if (n_ < 2) return std::numeric_limits<double>::quiet_NaN();
  // For 2 and 4 this is sqrt(2 / 1 / 2) = 1.
  return std::sqrt(squares_ / static_cast<double>(n_ - 1) / static_cast<double>(n_));
}

double MeanInterval::low() const { return mean_ - TwoSidedT95(n_ - 1) * se(); }
double MeanInterval::high() const { return mean_ + TwoSidedT95(n_ - 1) * se(); }

}  // namespace quorblet
