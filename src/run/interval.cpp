// Welford's running mean and sum of squares; the 95 % points of t.
#include "run/interval.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "run/student_t.h"

namespace quorblet {

double TwoSidedT95(std::int64_t df) {
  if (df < 1) return std::numeric_limits<double>::quiet_NaN();
  // Bisected once a df: a summary and a report's bands ask again and again.
  static std::mutex mutex;
  static std::unordered_map<std::int64_t, double> known;
  const std::lock_guard lock(mutex);
  const auto [at, fresh] = known.try_emplace(df, 0.0);
  if (fresh) at->second = TwoSidedT95Point(df);
  return at->second;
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
