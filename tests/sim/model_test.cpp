// The program's world against the plain model, bit for bit, tick by tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../model/plain_settings.h"
#include "../model/plain_world.h"
#include "common/said.h"
#include "sim/seam.h"
#include "sim/world.h"
#include "sim/world_def.h"

namespace quorblet {
namespace {

// Runs the program's world and a plain model from the same seed and demands equal results with no
// tolerance. Both advance by one tick per pass of a loop, so a single draw taken out of order on
// either side shows up as creatures that drift apart. The totals are compared often and the whole
// table more rarely, as well as on the tick that ends a run. The second test feeds one list of
// settings to both sides, each through its own path.
void ExpectSameTable(const World& w, const model::PlainWorld& p, int seed) {
  // The sizes are compared first because the loop indexes the model's table by the world's count.
  // A failed ASSERT leaves this helper only; the test that called it carries on.
  ASSERT_EQ(static_cast<std::size_t>(w.G), p.table.size()) << "seed " << seed << " tick " << w.time;
  for (int i = 0; i < w.G; ++i) {
    const _animal& a = *w.Greeks[i];
    const model::Creature& c = p.table[i];
    ASSERT_EQ(a.x, c.x) << "seed " << seed << " tick " << w.time << " slot " << i;
    ASSERT_EQ(a.y, c.y);
    ASSERT_EQ(a.direction, c.direction);
    ASSERT_EQ(a.age, c.age);
    ASSERT_EQ(a.pregnant, c.pregnant);
    ASSERT_EQ(a.strength, c.strength);
    ASSERT_EQ(a.sex, c.sex);
  }
}

TEST(Model, WholeRunsMatchThePlainModel) {
  // 65535 is the largest seed that fits the sixteen bits both constructors are given.
  for (int seed : {1, 2, 3, 1234, 65535}) {
    World w(WorldDef{}, static_cast<std::uint16_t>(seed));
    model::PlainWorld p(static_cast<std::uint16_t>(seed));
    NoSeam seam;
    // The world gets its first creatures from this call, which must come before the first Tick.
    // The model's table is compared straight after its construction, with no such call.
    Outcome o = Seed(w);
    ExpectSameTable(w, p, seed);
    model::PlainEnd pe = model::PlainEnd::None;
    while (o.running() && w.time < 20000) {
      o = Tick(w, seam);
      pe = p.Tick();
      if (w.time % 75 == 0) {
        ASSERT_EQ(w.Pop, p.pop);
        ASSERT_EQ(w.MStr, p.mstr);
      }
      // The second condition checks the final table even when the run ends between two multiples
      // of 500.
      if (w.time % 500 == 0 || !o.running()) ExpectSameTable(w, p, seed);
    }
    // A full table is the one ending compared by kind; any other state, including a run stopped by
    // the tick limit, counts as not full on both sides.
    EXPECT_EQ(o.end == End::Full, pe == model::PlainEnd::Full) << seed;
    EXPECT_EQ(w.time, p.time);
  }
}

// The world of the settings (NAME=VALUE or NAME=VALUE@TICK) against the
// model given the same, for ticks ticks or to its end.
void ExpectSameRuns(const std::vector<std::string>& settings, std::uint64_t seed, int ticks) {
  WorldDef def;
  for (const std::string& setting : settings) ASSERT_EQ(Said(SetAssignment(def, setting)), "") << setting;
  const auto [params, changes] = model::SettingsOf(settings);
  SCOPED_TRACE(Describe(def) + " seed " + std::to_string(seed));
  World w(def, seed);
  model::PlainWorld p(seed, params, changes);
  NoSeam seam;
  Outcome o = Seed(w);
  ExpectSameTable(w, p, static_cast<int>(seed));
  model::PlainEnd pe = model::PlainEnd::None;
  while (o.running() && w.time < ticks) {
    o = Tick(w, seam);
    pe = p.Tick();
    if (w.time % 75 == 0) {
      ASSERT_EQ(w.Pop, p.pop) << w.time;
      ASSERT_EQ(w.MStr, p.mstr) << w.time;
    }
    if (w.time % 250 == 0 || !o.running()) ExpectSameTable(w, p, static_cast<int>(seed));
  }
  EXPECT_EQ(o.end == End::Full, pe == model::PlainEnd::Full);
  EXPECT_EQ(w.time, p.time);
}

// Worlds of other parameters, some changing them at later ticks, against
// the model given the same settings.
TEST(Model, OtherWorldsAndTheirChangesMatchThePlainModel) {
  struct Case {
    std::vector<std::string> settings;  // NAME=VALUE or NAME=VALUE@TICK
    int ticks;
  };
  const std::vector<Case> cases = {
      {{"death_max=0", "mating_exponent=0"}, 6000},
      {{"mutation=0.05", "mutation_step=2"}, 8000},
      {{"spin_chance=0.2", "velocity=2.5", "mating_distance=7.5"}, 6000},
      {{"mating_distance=20", "mating_exponent=2"}, 4000},
      {{"capacity=300", "population=120", "seed_strengths=5", "seed_ages=1000", "mature=1000", "old=3000", "dead=4000",
        "pregnancy=50"},
       8000},
      {{"death_min=0.002", "death_max=0", "strength_min=9", "strength_max=0"}, 6000},
      {{"mutation=0.1@500", "velocity=0.5@1000", "spin_chance=0.1@1000", "mating_exponent=2@2000",
        "death_max=0.004@3000", "strength_min=2@4000", "mating_distance=30@4500", "mating_distance=12@5000"},
       7000},
      {{"capacity=3000", "population=1000", "velocity=0"}, 3000},
      // old + pregnancy > dead: mothers give birth past their death age,
      // some in their own slots; the selection draw kills a creature of
      // strength 0 at once and never one of 0.5 or more, so a turn that
      // gave a newborn's draw to its mother would show.
      {{"population=160", "capacity=420", "seed_strengths=2", "seed_ages=350", "mature=150", "old=430", "dead=330",
        "pregnancy=70", "mating_exponent=3", "death_max=1", "strength_max=0.5"},
       1500},
      // Births into a full table lost, the run going on; crowding's chance
      // from the living at each tick's start, joining the selection draw,
      // with changes that start and stop it (and a full table that ends
      // the run until lose holds).
      // (A faster life, whose table of 300 fills by tick 600 and of 400
      // with crowding=0.003 by tick 3706.)
      {{"mature=200", "old=1200", "dead=1500", "seed_ages=200", "pregnancy=30", "death_max=0.002", "capacity=300",
        "mutation=0.05", "when_full=lose"},
       3000},
      {{"mature=200", "old=1200", "dead=1500", "seed_ages=200", "pregnancy=30", "death_max=0.002", "capacity=400",
        "crowding=0.003"},
       4000},
      {{"mature=200", "old=1200", "dead=1500", "seed_ages=200", "pregnancy=30", "death_max=0.002", "capacity=300",
        "crowding=0.003@300", "when_full=lose@400", "crowding=0@2000", "death_max=0.004@2500"},
       3500},
      {{"crowding=0.01", "mutation=0.02", "capacity=1200", "when_full=lose"}, 8000},
      {{"crowding=1", "death_max=0", "capacity=240", "pregnancy=20", "mature=300", "old=3000"}, 6000},
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed : {1, 77}) ExpectSameRuns(c.settings, seed, c.ticks);
  }
}

// Under philox, worlds of either kind of draw (strengths in their bins, and
// not; dice of mutation, turns of every spin chance) against the model
// drawing as the documentation says, for seeds to 2^64 - 1.
TEST(Model, PhiloxWorldsMatchThePlainModel) {
  const struct {
    std::vector<std::string> settings;
    std::vector<std::uint64_t> seeds;
    int ticks;
  } cases[] = {
      {{"generator=philox"}, {0, 1, 4242, 18446744073709551615u}, 12000},
      {{"generator=philox", "mutation=0.05", "mutation_step=2", "spin_chance=0.3@2000"},
       {7, 9223372036854775808u},
       8000},
      // A velocity changed with the headings held: each step is the heading's
      // cosine and sine times the velocity in force.
      {{"generator=philox", "velocity=0.5@700", "velocity=2.5@1500", "spin_chance=0.01@1000"}, {11}, 3000},
      {{"generator=philox", "strength_min=0.3", "strength_max=8.7", "death_max=0.004", "mating_exponent=2.5"},
       {3},
       6000},
      {{"generator=philox", "population=160", "capacity=420", "seed_strengths=2", "seed_ages=350", "mature=150",
        "old=430", "dead=330", "pregnancy=70", "mating_exponent=3", "death_max=1", "strength_max=0.5"},
       {5},
       1500},
  };
  for (const auto& c : cases) {
    for (const std::uint64_t seed : c.seeds) ExpectSameRuns(c.settings, seed, c.ticks);
  }
}

}  // namespace
}  // namespace quorblet
