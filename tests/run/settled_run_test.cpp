// A sweep's run of a world that died out stops once no creature can be born
// again; its result must be the one of the run through every tick, and the
// plain model's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/plain_settings.h"
#include "../model/plain_world.h"
#include "common/said.h"
#include "display/headless_screen.h"
#include "run/runner.h"
#include "run/sweep.h"
#include "sim/died_out.h"
#include "sim/seam.h"
#include "sim/world_def.h"

namespace quorblet {
namespace {

// A run of w whose died-out watch writes down each tick it died out at.
struct DeathsTold {
  explicit DeathsTold(World& w) : run(w, seam, Hooks()) {}
  RunHooks Hooks() {
    RunHooks hooks;
    hooks.after_tick = [this](const World& world) {
      if (watch.AfterTick(world) == LifeChange::died_out) told.push_back(world.time);
    };
    return hooks;
  }
  NoSeam seam;
  DiedOutWatch watch;
  std::vector<std::int32_t> told;
  Runner run;
};

RunResult WholeRun(std::uint64_t seed, std::int64_t ticks, std::int32_t* last_tick) {
  World w(WorldDef{}, seed);
  NoSeam seam;
  const RunResult r = RunBatch(w, seam, ticks, nullptr);
  *last_tick = w.time;
  return r;
}

// Seed 7 dies out in tick 16725 of its 100000; the limits fall before it
// settles, and long after.
TEST(SettledRun, EndsAsTheRunThroughEveryTick) {
  for (const std::int64_t ticks : {16000, 30000, 100000}) {
    std::int32_t ran = 0;
    const RunResult whole = WholeRun(7, ticks, &ran);
    ASSERT_EQ(ran, ticks);
    for (const bool draw : {false, true}) {
      const RunResult r =
          RunSeed({.seed = 7, .ticks = ticks, .screen = draw ? MakeScreen(HeadlessScreen::Opened) : MakeScreen()});
      EXPECT_EQ(r.outcome.end, whole.outcome.end) << ticks;
      EXPECT_EQ(r.end_tick, whole.end_tick) << ticks;
      EXPECT_EQ(r.population, whole.population) << ticks;
      EXPECT_EQ(r.mean_strength, whole.mean_strength) << ticks;
    }
  }
}

// At another cadence a sweep's run that stopped once settled gives the
// samples of the run through every tick, those counted and not run too.
TEST(SettledRun, CountsTheSamplesOfAnyCadenceItDidNotRun) {
  for (const std::int32_t every : {1, 50, 75, 160}) {
    SCOPED_TRACE(every);
    World w(WorldDef{}, 7, {.sample_every = every});
    NoSeam seam;
    std::vector<PopulationSample> whole;
    RunHooks hooks;
    hooks.kept = &whole;
    Runner run(w, seam, hooks);
    run.Start();
    run.Run(20000);
    std::vector<PopulationSample> taken;
    const RunResult r = RunSeed({.seed = 7, .ticks = 20000, .samples = &taken, .sample_every = every});
    ASSERT_LT(taken.size(), whole.size());
    std::vector<PopulationSample> counted;
    WorldSamples{taken, r.end_tick, every}.ForEach([&](const PopulationSample& s) { counted.push_back(s); });
    ASSERT_EQ(counted.size(), whole.size());
    for (std::size_t k = 0; k < whole.size(); ++k) {
      EXPECT_EQ(counted[k].tick, whole[k].tick);
      EXPECT_EQ(counted[k].population, whole[k].population);
      EXPECT_EQ(counted[k].mean_strength, whole[k].mean_strength);
    }
  }
}

// Every record of seed 7 is past its old age when the population first
// samples 0, so the run stops at that sample.
TEST(SettledRun, StopsAtTheFirstSampleThatFindsItSettled) {
  World w(WorldDef{}, 7);
  NoSeam seam;
  const RunResult r = RunBatch(w, seam, 100000, nullptr, nullptr, OnceSettled::Stop);
  EXPECT_EQ(r.end_tick, 100000);
  EXPECT_EQ(r.population, 0);
  EXPECT_TRUE(Settled(w));
  EXPECT_EQ(w.time, 16725);
}

// The plain model run through every tick: the ticks it died out in (0 for
// a world seeded with nobody living), and how it ended.
struct ModelRun {
  std::vector<std::int32_t> died_out;
  bool full = false;
  std::int32_t end_tick = 0, population = 0;
  double mean_strength = 0.0;
};

ModelRun RunModel(const std::vector<std::string>& settings, std::uint16_t seed, std::int32_t ticks) {
  const auto [params, changes] = model::SettingsOf(settings);
  model::PlainWorld p(seed, params, changes);
  ModelRun run;
  const auto living = [&p] {
    std::int32_t n = 0;
    for (const model::Creature& c : p.table) n += c.age < p.p.dead ? 1 : 0;
    return n;
  };
  std::int32_t before = living();
  if (before == 0) run.died_out.push_back(0);
  while (p.time < ticks && !run.full) {
    run.full = p.Tick() == model::PlainEnd::Full;
    const std::int32_t now = living();
    if (before > 0 && now == 0) run.died_out.push_back(p.time);
    before = now;
  }
  run.end_tick = p.time;
  run.population = before;
  for (const model::Creature& c : p.table) {
    if (c.age < p.p.dead) run.mean_strength += c.strength / before;
  }
  return run;
}

// Worlds whose old age lies past their dead age, where the selection draw
// sets an expired creature back below its old age: worlds that die out and
// live again (some more than once, some living at the end), one seeded with
// nobody living, one whose old age is dead + 1 and one whose selection
// starts only at a later tick. A sweep's run (which stops once its world
// has settled) ends as the model does, with its died_out the last tick it
// died out in; the watch of a run through every tick tells each of them.
TEST(SettledRun, WorldsThatMayLiveAgainEndAsThePlainModel) {
  struct Case {
    std::vector<std::string> settings;
    std::uint16_t seed;
    std::int32_t ticks;
  };
  const std::vector<std::string> often = {"mature=4",         "old=260",         "dead=245",     "pregnancy=205",
                                          "death_max=0.0072", "death_min=0.007", "seed_ages=271"};
  std::vector<std::string> once_old = often, later = often;
  once_old[1] = "old=246";
  later[4] = "death_max=0";
  later[5] = "death_min=0";
  later.insert(later.end(), {"death_max=0.0072@2000", "death_min=0.007@2000", "mating_distance=5"});
  const Case cases[] = {
      {{"dead=5974", "old=5981", "pregnancy=73", "seed_ages=165", "strength_min=3.813", "death_min=0.0004354",
        "spin_chance=0.1496", "mating_distance=19.59"},
       41488,
       7950},
      {{"dead=5886", "old=5890", "pregnancy=238", "death_max=0.002166", "death_min=0.0004722", "strength_max=7.657",
        "strength_min=-0.7403"},
       17611,
       23651},
      {often, 3806, 6000},
      {{"mature=178", "old=357", "dead=350", "pregnancy=145", "death_max=0.0082", "death_min=0.0034", "seed_ages=156"},
       39802,
       6000},
      {{"population=1", "seed_ages=32767", "dead=5000"}, 3, 600},
      {once_old, 3806, 6000},
      {later, 3806, 6000},
      // Crowding alone kills (the strength-weighted chance is 0), and adds
      // nothing once nobody lives: a world that dies out settles.
      {{"mature=4", "old=260", "dead=245", "pregnancy=205", "death_max=0", "seed_ages=271", "crowding=0.4"},
       3806,
       6000},
      // A table that fills in tick 750 and loses its births goes on.
      {{"mature=4", "old=260", "dead=245", "pregnancy=20", "death_max=0.0072", "death_min=0.007", "seed_ages=271",
        "capacity=260", "when_full=lose"},
       3806,
       6000},
  };
  for (const Case& c : cases) {
    WorldDef def;
    for (const std::string& s : c.settings) ASSERT_EQ(Said(SetAssignment(def, s)), "") << s;
    SCOPED_TRACE(Describe(def) + " seed " + std::to_string(c.seed));
    const ModelRun want = RunModel(c.settings, c.seed, c.ticks);

    World w(def, c.seed);
    DeathsTold watched(w);
    Runner& run = watched.run;
    run.Start();
    if (watched.watch.AfterTick(w) == LifeChange::died_out) watched.told.push_back(0);
    const RunResult whole = run.Run(c.ticks);
    EXPECT_EQ(watched.told, want.died_out);
    EXPECT_EQ(whole.end_tick, want.end_tick);
    EXPECT_EQ(whole.population, want.population);

    SweepRow row;
    const RunResult r = RunSeed({.def = def, .seed = c.seed, .ticks = c.ticks, .row = &row});
    EXPECT_EQ(r.outcome.end == End::Full, want.full);
    EXPECT_EQ(r.end_tick, want.end_tick);
    EXPECT_EQ(r.population, want.population);
    EXPECT_EQ(r.mean_strength, want.mean_strength);
    if (want.population == 0) {
      ASSERT_TRUE(row.measures.died_out.has_value());
      EXPECT_EQ(*row.measures.died_out, want.died_out.back());
    } else {
      EXPECT_FALSE(row.measures.died_out.has_value());
    }
  }
}

// A world with no selection settles once all are past their old age; a
// change of the rules added then (as the World dialog and the page add
// them) lets it live again, and the watch tells it as it tells a world
// whose definition held the change.
TEST(SettledRun, AWatchLooksAgainOnceAChangeIsAdded) {
  WorldDef def;
  for (const char* s :
       {"mature=4", "old=260", "dead=245", "pregnancy=205", "death_max=0", "seed_ages=271", "mating_distance=5"})
    ASSERT_EQ(Said(SetAssignment(def, s)), "") << s;
  World w(def, 3806);
  DeathsTold watched(w);
  Runner& run = watched.run;
  const std::vector<std::int32_t>& told = watched.told;
  run.Start();
  ASSERT_EQ(run.RunTo(1000, true), Runner::Stopped::Settled);
  ASSERT_TRUE(AddChange(w, {2000, Param::death_max, 0.0072}));
  ASSERT_TRUE(AddChange(w, {2000, Param::death_min, 0.007}));
  run.RunTo(6000, false);
  EXPECT_EQ(told, (std::vector<std::int32_t>{571, 3017, 4695, 5158, 5425}));
}

}  // namespace
}  // namespace quorblet
