// Seeding, the tick's statistics, the program's ends, and whole runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/said.h"
#include "fakes.h"
#include "sim/end_words.h"
#include "sim/rules.h"
#include "sim/world.h"
#include "sim/world_def.h"

namespace quorblet {
namespace {

using testing::MakeCreature;
using testing::RecordingSeam;

// A second Generator with the same seed repeats the draws beside the world's own. One draw added,
// dropped or moved would shift the values that follow, for this creature and the later ones.
TEST(Seeding, MakesTwoHundredCreaturesWithTheirDrawsInOrder) {
  World w(WorldDef{}, 42);
  ASSERT_TRUE(Seed(w).running());
  ASSERT_EQ(w.G, 200);
  Generator g(42);
  for (int i = 0; i < 200; ++i) {
    const double mom_strength = random(g, 10);
    const int sex = random(g, 2);
    const double dad_strength = random(g, 10);
    // y is drawn before x, and the cast drops the fraction: a roll of 0.5 gives y = 0.5 * 179 +
    // 110 = 199.5, so 199, and x = 0.5 * 208 + 210 = 314.
    const int yt = static_cast<int>(RollDice(g) * (289 - 110) + 110);
    const int xt = static_cast<int>(RollDice(g) * (418 - 210) + 210);
    const int age = random(g, 3000);
    const _animal& a = *w.Greeks[i];
    EXPECT_EQ(a.Mom->Strength, mom_strength);
    EXPECT_EQ(a.Mom->Sex, 0);
    EXPECT_EQ(a.Dad->Sex, sex);
    EXPECT_EQ(a.sex, sex);
    EXPECT_EQ(a.Dad->Strength, dad_strength);
    EXPECT_EQ(a.x, xt);
    EXPECT_EQ(a.y, yt);
    EXPECT_EQ(a.age, age);
    EXPECT_LT(a.x, 418);
    EXPECT_LT(a.y, 289);
  }
}

TEST(Tick, SamplesEverySeventyFiveAndDrawsTheHistogramNineTicksInTen) {
  World w(WorldDef{}, 7);
  Seed(w);
  RecordingSeam seam;
  for (int t = 1; t <= 150; ++t) {
    // Counts taken before the tick let each tick be judged by its own additions. Tick 75 gives a
    // sample and a histogram; tick 150 gives a sample alone, being a multiple of 10 too.
    const int histograms = seam.histograms;
    const std::size_t samples = seam.samples.size();
    Tick(w, seam);
    EXPECT_EQ(seam.histograms - histograms, t % 10 != 0 ? 1 : 0) << t;
    EXPECT_EQ(seam.samples.size() - samples, t % 75 == 0 ? 1u : 0u) << t;
  }
  ASSERT_EQ(seam.samples.size(), 2u);
  EXPECT_EQ(seam.samples[0].tick, 75);
  EXPECT_EQ(seam.samples[0].capacity, 700);
  EXPECT_EQ(seam.samples[1].tick, 150);
  EXPECT_EQ(seam.samples[1].population, w.Pop);
  EXPECT_EQ(seam.samples[1].mean_strength, w.MStr);
}

TEST(Tick, StatisticsCountOnlyTheLiving) {
  World w(WorldDef{}, 1);
  MakeCreature(w, 4.5, 0, 300, 200, 100);
  MakeCreature(w, 2, 0, 300, 200, 6500);  // newly dead
  MakeCreature(w, 3, 1, 300, 200, 6600);  // expired
  std::int32_t pop = -1;
  double mstr = -1;
  Sample(w, pop, mstr);
  EXPECT_EQ(pop, 1);
  EXPECT_EQ(mstr, 4.5);
  RecordingSeam seam;
  Tick(w, seam);
  std::array<int, 20> expected{};
  expected[9] = 1;
  EXPECT_EQ(seam.last_histogram, expected);
}

TEST(Tick, ADeadWorldGoesOnSamplingZero) {
  World w(WorldDef{}, 1);
  MakeCreature(w, 4, 0, 300, 200, 9000);
  w.time = 74;
  RecordingSeam seam;
  Tick(w, seam);
  ASSERT_EQ(seam.samples.size(), 1u);
  EXPECT_EQ(seam.samples[0].population, 0);
  EXPECT_EQ(seam.samples[0].mean_strength, 0);
}

// A world is settled when nobody can ever be born again. Each case is one
// creature added to a table of two expired creatures past their old age,
// under the classic rules or others: the selection draw sets an expired
// creature's age back to its dead age, below an old age past dead + 1.
TEST(Settled, OnlyWhenNoCreatureLivesCarriesYoungOrCanBreedAgain) {
  struct Case {
    const char* what;
    int age, dead, old, pregnant;
    double strength;
    std::vector<const char*> rules;  // settings of the world's rules
    bool settled;
  };
  const Case cases[] = {
      {"expired past old age", 7000, 6500, 3800, 0, 4, {}, true},
      {"living", 100, 6500, 3800, 0, 4, {}, false},
      {"newly dead past its old age", 6500, 6500, 3800, 0, 4, {}, true},
      {"expired below its old age, still able to breed", 200, 100, 3800, 0, 4, {}, false},
      {"expired and pregnant", 7000, 6500, 3800, 1, 4, {}, false},
      {"expired, old age dead + 1: a kill leaves it past", 7000, 6500, 6501, 0, 4, {}, true},
      {"expired, old age dead + 2: a kill sets it below", 7000, 6500, 6502, 0, 4, {}, false},
      {"old age past dead + 1, a strength the draw kills never", 7000, 6500, 6600, 0, 9, {}, true},
      {"the same, a strength of no bin", 7000, 6500, 6600, 0, 9.25, {}, true},
      {"a strength of no bin the draw may kill", 7000, 6500, 6600, 0, 4.25, {}, false},
      {"no selection", 7000, 6500, 6600, 0, 4, {"death_max=0"}, true},
      {"no selection until a change", 7000, 6500, 6600, 0, 4, {"death_max=0", "death_max=0.001@9000"}, false},
  };
  for (const Case& c : cases) {
    WorldDef def;
    for (const char* s : c.rules) ASSERT_EQ(Said(SetAssignment(def, s)), "") << s;
    World w(def, 1);
    MakeCreature(w, 4, 0, 300, 200, 6600);
    MakeCreature(w, 4, 1, 300, 200, 6700);
    EXPECT_TRUE(Settled(w)) << c.what;
    Animal a = MakeCreature(w, 4, 1, 300, 200, c.age);
    a->dead = static_cast<std::int16_t>(c.dead);
    a->old = static_cast<std::int16_t>(c.old);
    a->pregnant = static_cast<std::int16_t>(c.pregnant);
    a->strength = c.strength;
    const double twice = c.strength * 2;
    a->strength_bin = static_cast<std::int8_t>(twice == static_cast<int>(twice) ? twice : -1);
    EXPECT_EQ(Settled(w), c.settled) << c.what;
  }
}

TEST(Tick, TheLivingAndTheExpiredAreKnownAfterEveryTickAsTheTableSays) {
  // Worlds where creatures die of age and by selection, mothers give birth
  // past their death age (some into their own slots), and the selection
  // draw kills the expired back to newly dead; under either generator.
  const std::vector<std::vector<std::string>> worlds = {
      {},
      {"death_max=0.01"},
      {"population=160", "capacity=420", "seed_strengths=2", "seed_ages=350", "mature=150", "old=430", "dead=330",
       "pregnancy=70", "mating_exponent=3", "death_max=1", "strength_max=0.5"},
      {"generator=philox", "death_max=0.01"},
      {"generator=philox", "population=160", "capacity=420", "seed_strengths=2", "seed_ages=350", "mature=150",
       "old=430", "dead=330", "pregnancy=70", "mating_exponent=3", "death_max=1", "strength_max=0.5"},
  };
  for (const auto& settings : worlds) {
    WorldDef def;
    for (const std::string& s : settings) ASSERT_EQ(Said(SetAssignment(def, s)), "") << s;
    World w(def, 5);
    NoSeam seam;
    Outcome o = StartUp(w, seam);
    while (o.running() && w.time < 3000) {
      o = Tick(w, seam);
      int living = 0, first_expired = -1;
      for (int i = 0; i < w.G; ++i) {
        living += w.Greeks[i]->living() ? 1 : 0;
        if (first_expired < 0 && w.Greeks[i]->expired()) first_expired = i;
      }
      ASSERT_EQ(LivingNow(w), living) << Describe(def) << " tick " << w.time;
      ASSERT_EQ(w.expired.first(), first_expired) << Describe(def) << " tick " << w.time;
    }
  }
}

TEST(Tick, EveryCreatureIsDrawnOnceAndNewbornsAppendedTakeTheirTurn) {
  World w(WorldDef{}, 1);
  Animal f = MakeCreature(w, 9, 0, 300, 200, 2100);
  f->pregnant = 1;
  f->conceived = 2000;
  f->BabyMom = new _DNA(9, 0, 1800, 3800, 6500, 75);
  f->BabyDad = new _DNA(9, 0, 1800, 3800, 6500, 75);
  MakeCreature(w, 9, 1, 250, 150, 100);
  RecordingSeam seam;
  Tick(w, seam);
  ASSERT_EQ(w.G, 3);
  EXPECT_EQ(seam.draws, 3);
  EXPECT_EQ(w.Greeks[2]->age, 1) << "the newborn aged in its first turn";
}

TEST(Program, StartUpPaintsTheLayoutThenSeedsAndDrawsNothing) {
  World w(WorldDef{}, 1);
  RecordingSeam seam;
  EXPECT_TRUE(StartUp(w, seam).running());
  EXPECT_EQ(w.time, 0);
  EXPECT_EQ(w.G, 200);
  EXPECT_EQ(seam.draws, 0);
  EXPECT_EQ(seam.calls, (std::vector<std::string>{"PaintLayout"}));
}

// The run until it ends, as every front door ticks it.
Outcome RunToTheEnd(World& w, Seam& seam) {
  // A creation that fails during seeding ends the run here, and the loop then does not tick. Ticks
  // have no limit, so the world passed in has to come to an end.
  Outcome o = StartUp(w, seam);
  while (o.running()) o = Tick(w, seam);
  return o;
}

TEST(Program, OutOfMemoryNamesThePlaceInTheTwoLines) {
  struct Case {
    std::int64_t fail;
    const char* message;
  } cases[] = {
      {600, "Out of Memory\nBabyMom\n"},  // the first creation after seeding
      {601, "Out of Memory\nBabyDad\n"}, {0, "Out of Memory\nTempMom\n"},
      {1, "Out of Memory\nTempDad\n"},   {2, "Out of Memory\nSeed\n"},
  };
  for (const Case& c : cases) {
    World w(WorldDef{}, 1);
    w.heap.fail_creation(c.fail);
    RecordingSeam seam;
    const Outcome o = RunToTheEnd(w, seam);
    ASSERT_EQ(o.end, End::OutOfMemory) << c.message;
    EXPECT_EQ(OutOfMemoryLines(o.place), c.message);
    EXPECT_EQ(EndLine(o, w.time), std::string("ended: out of memory ") + std::to_string(w.time) + " " + o.place);
  }
}

// Seed 1 fills the table in tick 11453: an anchor for any change that must
// keep every result.
TEST(Program, TheTableFullEnd) {
  World w(WorldDef{}, 1);
  RecordingSeam seam;
  const Outcome o = RunToTheEnd(w, seam);
  EXPECT_EQ(o.end, End::Full);
  EXPECT_EQ(w.G, 700);
  EXPECT_EQ(w.time, 11453);
  EXPECT_EQ(EndLine(o, w.time), "ended: full 11453");
}

// With when_full=lose the same birth is lost and the run goes on: the table
// stays full, the mother is no longer pregnant, and the births counted are
// those that found a place.
TEST(Program, ABirthIntoAFullTableIsLostAndTheRunGoesOn) {
  WorldDef def;
  ASSERT_EQ(Said(SetAssignment(def, "when_full=lose")), "");
  World w(def, 1);
  NoSeam seam;
  Outcome o = StartUp(w, seam);
  std::int64_t births = 0;
  while (o.running() && w.time < 11452) o = Tick(w, seam);
  births = w.births;
  ASSERT_TRUE(o.running());
  o = Tick(w, seam);  // tick 11453, whose birth finds no place
  ASSERT_TRUE(o.running());
  EXPECT_EQ(w.G, 700);
  EXPECT_EQ(w.births, births);
  for (int i = 0; i < w.G; ++i) {
    const _animal& a = *w.Greeks[i];
    if (a.pregnant == 0) continue;
    EXPECT_FALSE(a.conceived + a.pregnancy < a.age) << i;  // no birth left due
  }
  while (o.running() && w.time < 13000) o = Tick(w, seam);
  EXPECT_TRUE(o.running());
  EXPECT_EQ(w.G, 700);
}

}  // namespace
}  // namespace quorblet

namespace quorblet {
namespace {

// A change made while the world runs (as the window's World dialog makes
// one) is the change the definition would have held.
TEST(Changes, OneAddedWhileRunningIsOneTheDefinitionHeld) {
  WorldDef defined;
  ASSERT_EQ(Said(SetAssignment(defined, "velocity=2.5@400")), "");
  ASSERT_EQ(Said(SetAssignment(defined, "mating_exponent=1@400")), "");
  World a(defined, 11), b(WorldDef{}, 11);
  NoSeam seam;
  Seed(a);
  Seed(b);
  while (b.time < 300) {
    Tick(a, seam);
    Tick(b, seam);
  }
  EXPECT_FALSE(AddChange(b, {300, Param::velocity, 2.5})) << "a tick already begun";
  EXPECT_FALSE(AddChange(b, {400, Param::capacity, 900})) << "a start parameter";
  ASSERT_TRUE(AddChange(b, {400, Param::mating_exponent, 1}));
  ASSERT_TRUE(AddChange(b, {400, Param::velocity, 2.5}));
  EXPECT_EQ(DefinitionOf(b), defined);
  while (b.time < 1500) {
    Tick(a, seam);
    Tick(b, seam);
  }
  ASSERT_EQ(a.G, b.G);
  for (int i = 0; i < a.G; ++i) {
    ASSERT_EQ(a.Greeks[i]->x, b.Greeks[i]->x) << i;
    ASSERT_EQ(a.Greeks[i]->velocity, 2.5);
    ASSERT_EQ(b.Greeks[i]->velocity, 2.5);
  }
  EXPECT_EQ(WorldDraws::classic(a).state(), WorldDraws::classic(b).state());
}

}  // namespace
}  // namespace quorblet
