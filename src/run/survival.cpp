// The product-limit estimate, S(t) = prod over event ticks t_i <= t of
// (1 - d_i / n_i).
#include "run/survival.h"

namespace quorblet {

void Survival::Add(std::int32_t tick, bool event) {
  ++runs_;
  Count& c = at_[tick];
  (event ? c.events : c.censored) += 1;
}

std::vector<Survival::Step> Survival::Steps() const {
  std::vector<Step> steps;
  std::int64_t at_risk = runs_;
  double surviving = 1.0;
  for (const auto& [tick, c] : at_) {
    if (c.events > 0) {
      surviving *= static_cast<double>(at_risk - c.events) / static_cast<double>(at_risk);
      steps.push_back({tick, surviving, at_risk, c.events});
    } else if (at_risk == c.censored) {
      steps.push_back({tick, surviving, at_risk, 0});  // the last run's end
    }
    at_risk -= c.events + c.censored;
  }
  return steps;
}

}  // namespace quorblet
