// Kaplan-Meier's estimate of the chance that an event has not come by a
// tick, from runs that either had it at their tick or were censored there
// (the run ended another way, or ran to its limit, without it). At a tick
// with both, the events come first: a run censored at t was still at risk
// at t. Kept as counts by tick, so that any number of runs needs only as
// much memory as there are different ticks.
//
// For the report's two curves a run's fate is one of competing ends: a
// world that died out can never fill its table, nor one that filled it die
// out. Each curve is cause-specific: time to fill with the runs that died
// out censored at the tick they were first found empty for good, and time
// to die out with those that filled censored at their tick (and, in both,
// those that ran all ticks or out of memory at their end).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace quorblet {

class Survival {
 public:
  // One run: its event at tick (event true), or censored there.
  void Add(std::int32_t tick, bool event);

  struct Step {
    std::int32_t tick;     // where the estimate steps down (or the last censoring)
    double surviving;      // the estimate from this tick on
    std::int64_t at_risk;  // runs still at risk just before the tick
    std::int64_t events;   // events at the tick
    bool operator==(const Step&) const = default;
  };
  // The estimate from 1 at tick 0: a step at every tick with an event, and
  // a last one at the latest tick of any run (the estimate holds that far,
  // no farther), when that is later.
  std::vector<Step> Steps() const;
  std::int64_t runs() const { return runs_; }

 private:
  struct Count {
    std::int64_t events = 0, censored = 0;
  };
  std::map<std::int32_t, Count> at_;
  std::int64_t runs_ = 0;
};

}  // namespace quorblet
