// The statistics of a summary: the mean of some values, its standard error
// and its 95 % interval (Student's t with n - 1 degrees of freedom), added
// one value at a time (Welford's sums, which lose nothing to cancellation).
#pragma once

#include <cstdint>

namespace quorblet {

// The two-sided 95 % point of Student's t with df degrees of freedom (1 or
// more; NaN below), exact to double precision (worked out once a df).
double TwoSidedT95(std::int64_t df);

class MeanInterval {
 public:
  void Add(double v);
  std::int64_t n() const { return n_; }
  double mean() const { return mean_; }
  // The standard error of the mean (NaN below two values), and the 95 %
  // interval's two ends (NaN likewise).
  double se() const;
  double low() const;
  double high() const;

 private:
  std::int64_t n_ = 0;
  double mean_ = 0.0, squares_ = 0.0;
};

}  // namespace quorblet
