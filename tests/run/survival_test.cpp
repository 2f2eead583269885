// Kaplan-Meier's estimate against a hand computation, and the report's two
// cause-specific curves of a point's runs.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "common/said.h"
#include "run/comparison.h"
#include "run/survival.h"

namespace quorblet {

void PrintTo(const Survival::Step& s, std::ostream* out) {
  *out << "{" << s.tick << ", " << s.surviving << ", " << s.at_risk << ", " << s.events << "}";
}

namespace {

// Ten runs: events at 100, 100, 300, 500; censored at 200, 300 (with the
// event there: still at risk at 300), 400 and three at 600. By hand:
// 1 - 2/10 = 0.8 at 100; 0.8 (1 - 1/7) = 24/35 at 300; 24/35 (1 - 1/4) =
// 18/35 at 500; it holds to 600, the last run's end.
TEST(Survival, IsTheProductLimitOfTheHandComputation) {
  Survival s;
  const struct {
    std::int32_t tick;
    bool event;
  } runs[] = {{600, false}, {100, true},  {300, false}, {200, false}, {100, true},
              {300, true},  {600, false}, {400, false}, {500, true},  {600, false}};
  for (const auto& r : runs) s.Add(r.tick, r.event);
  const std::vector<Survival::Step> steps = {{100, 0.8, 10, 2},
                                             {300, 0.8 * (6.0 / 7.0), 7, 1},
                                             {500, 0.8 * (6.0 / 7.0) * 0.75, 4, 1},
                                             {600, 0.8 * (6.0 / 7.0) * 0.75, 3, 0}};
  EXPECT_EQ(s.Steps(), steps);
  EXPECT_NEAR(s.Steps()[2].surviving, 18.0 / 35.0, 1e-15);
  // Every run an event: down to 0; none: a flat 1 to the last end.
  Survival all, none;
  for (const std::int32_t t : {5, 7}) all.Add(t, true), none.Add(t, false);
  EXPECT_EQ(all.Steps(), (std::vector<Survival::Step>{{5, 0.5, 2, 1}, {7, 0.0, 1, 1}}));
  EXPECT_EQ(none.Steps(), (std::vector<Survival::Step>{{7, 1.0, 1, 0}}));
  EXPECT_TRUE(Survival().Steps().empty());
}

// A point's runs: two filled (at 1000 and 2000), one died out (first found
// empty at 1500, run on empty to 3000), one ran all 3000 ticks. To fill:
// the died-out run censored at 1500, so 1 - 1/4 at 1000 and 3/4 (1 - 1/2)
// at 2000. To die out: the filled runs censored at their ticks, so 1 - 1/3
// at 1500, held to 3000.
TEST(Survival, EachFateIsTheOthersCensoring) {
  Grid grid;
  const WorldDef base;
  ASSERT_EQ(Said(AddVary(grid, base, "death_max=0.001,0.002")), "");
  Comparison c(grid, base);
  const auto run = [&](End end, std::int32_t end_tick, std::int32_t population, std::int32_t empty_from) {
    std::vector<PopulationSample> taken;
    for (std::int32_t t = 75; t <= end_tick; t += 75) taken.push_back({t, t >= empty_from ? 0 : 200, 4.0});
    RunResult r;
    r.outcome.end = end;
    r.end_tick = end_tick;
    r.population = population;
    c.Add(1, {taken, end_tick}, r);
  };
  run(End::Full, 1000, 700, 99999);
  run(End::Full, 2000, 700, 99999);
  run(End::None, 3000, 0, 1500);
  run(End::None, 3000, 35, 99999);
  EXPECT_EQ(c.ToFill(1).Steps(),
            (std::vector<Survival::Step>{{1000, 0.75, 4, 1}, {2000, 0.375, 2, 1}, {3000, 0.375, 1, 0}}));
  EXPECT_EQ(c.ToDieOut(1).Steps(), (std::vector<Survival::Step>{{1500, 2.0 / 3.0, 3, 1}, {3000, 2.0 / 3.0, 1, 0}}));
  EXPECT_EQ(c.ToFill(0).runs(), 0);
}

}  // namespace
}  // namespace quorblet
