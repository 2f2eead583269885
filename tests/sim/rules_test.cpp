// Movement, ageing, selection, mating and birth, on small hand-made worlds.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fakes.h"
#include "forced_draws.h"
#include "sim/rules.h"

namespace quorblet {
namespace {

using testing::MakeCreature;
using testing::ValueFor;

// Exercises the steps of a creature's turn one at a time, then whole turns, on worlds of a few
// creatures placed by hand. A test puts creatures in the table, sets the world's generator so that
// the coming draws fall just inside or outside a threshold, calls one rule and reads back the
// table. Slots follow the order of creation, and the rules are told whose turn it is by slot
// number. Where the outcome alone would not show what happened, the heap's count of creations
// does.
Generator Yielding(int r1, int r2 = -1) {
  auto g = testing::GeneratorYielding(r1, r2);
  EXPECT_TRUE(g);
  return *g;
}

TEST(Movement, PullsThePositionWithinTheArena) {
  World w(WorldDef{}, 1);
  struct Case {
    double x, y, px, py;
  } cases[] = {{420.3, 200, 418, 200},
               {209.5, 109.9, 210, 110},
               {300, 289.01, 300, 289},
               {418, 289, 418, 289},
               {210, 110, 210, 110}};
  for (const Case& c : cases) {
    Animal a = MakeCreature(w, 1, 0, c.x, c.y, 0);
    PullWithin(*a);
    EXPECT_EQ(a->x, c.px);
    EXPECT_EQ(a->y, c.py);
  }
}

TEST(Movement, TurnsBelowSpinChanceElseStepsAlongTheHeading) {
  World w(WorldDef{}, 1);
  Animal a = MakeCreature(w, 1, 0, 300, 200, 0);
  a->direction = 1.0;
  // 0.0499 turns: the second draw (0.25) picks the heading, no step.
  WorldDraws::classic(w) = Yielding(ValueFor(499, 10000), ValueFor(2500, 10000));
  TurnOrMove(WorldDraws::classic(w), *a);
  EXPECT_EQ(a->direction, 0.25 * 2.0 * std::numbers::pi);
  EXPECT_EQ(a->x, 300.0);
  EXPECT_EQ(a->y, 200.0);
  // 0.05 steps, keeping the heading.
  const double heading = a->direction;
  WorldDraws::classic(w) = Yielding(ValueFor(500, 10000));
  TurnOrMove(WorldDraws::classic(w), *a);
  EXPECT_EQ(a->direction, heading);
  EXPECT_EQ(a->x, 300.0 + std::cos(heading) * 1.0);
  EXPECT_EQ(a->y, 200.0 + std::sin(heading) * 1.0);
}

TEST(Selection, KillsWhenTheDrawFallsBelowTheStrengthsProbability) {
  struct Case {
    double strength;
    int draw;  // of 10000
    bool dies;
  } cases[] = {{0, 9, true}, {0, 10, false}, {4.5, 4, true}, {4.5, 5, false}, {9, 0, false}, {8.5, 0, true}};
  for (const Case& c : cases) {
    World w(WorldDef{}, 1);
    Animal a = MakeCreature(w, c.strength, 0, 300, 200, 2000);
    a->pregnant = 1;
    a->BabyMom = new _DNA(1, 0, 1800, 3800, 6500, 75);
    a->BabyDad = new _DNA(1, 1, 1800, 3800, 6500, 75);
    WorldDraws::classic(w) = Yielding(ValueFor(c.draw, 10000));
    SelectionDraw(w, WorldDraws::classic(w), *a);
    EXPECT_EQ(a->age, c.dies ? 6500 : 2000) << c.strength << " " << c.draw;
    EXPECT_EQ(a->pregnant, c.dies ? 0 : 1);
    // A pregnancy ended by death returns its gametes at once.
    EXPECT_EQ(a->BabyMom == nullptr, c.dies);
  }
}

TEST(Selection, CanSetAnExpiredCreatureBackToNewlyDead) {
  World w(WorldDef{}, 1);
  Animal a = MakeCreature(w, 0, 1, 300, 200, 6600);
  WorldDraws::classic(w) = Yielding(0);
  SelectionDraw(w, WorldDraws::classic(w), *a);
  EXPECT_EQ(a->age, 6500);
  EXPECT_FALSE(a->expired());
}

struct Pair {
  World w{WorldDef{}, 1};
  Animal female;
  Animal male;
  Pair(double distance, double fs = 5, double ms = 5, int female_age = 2000, int male_age = 2000) {
    female = MakeCreature(w, fs, 0, 300, 200, female_age);
    male = MakeCreature(w, ms, 1, 300 + distance, 200, male_age);
  }
};

TEST(Mating, EqualStrengthsConceiveWithinTwelvePixelsOnly) {
  for (double distance : {11.9, 12.0}) {
    Pair p(distance);
    WorldDraws::classic(p.w) = Generator(9);
    ASSERT_TRUE(MatingScan(p.w, 0).running());
    EXPECT_EQ(p.female->pregnant, distance < 12.0 ? 1 : 0) << distance;
    if (distance < 12.0) {
      EXPECT_EQ(p.female->conceived, 2000);
      EXPECT_NE(p.female->BabyMom, nullptr);
      EXPECT_NE(p.female->BabyDad, nullptr);
    }
  }
}

TEST(Mating, ConceptionChanceFallsWithTheStrengthDifference) {
  // The largest draw that conceives, per difference: 390/10000 for 0.5,
  // 39 for 1, 6 for 1.5, 1 for 2, 0 above.
  struct Case {
    double diff;
    int last_conceiving;
  } cases[] = {{0.5, 390}, {1, 39}, {1.5, 6}, {2, 1}, {2.5, 0}, {9, 0}};
  for (const Case& c : cases) {
    for (int draw : {c.last_conceiving, c.last_conceiving + 1}) {
      Pair p(5, 4, 4 + c.diff);
      WorldDraws::classic(p.w) = Yielding(ValueFor(draw, 10000));
      MatingScan(p.w, 0);
      EXPECT_EQ(p.female->pregnant, draw == c.last_conceiving ? 1 : 0) << "difference " << c.diff << " draw " << draw;
    }
  }
}

TEST(Mating, TheLastSuccessfulMaleInTableOrderIsTheFather) {
  World w(WorldDef{}, 1);
  Animal f = MakeCreature(w, 5, 0, 300, 200, 2000);
  MakeCreature(w, 5, 1, 305, 200, 2000);
  MakeCreature(w, 5, 1, 300, 205, 2000);
  w.Greeks[1]->Dad->Strength = w.Greeks[1]->Mom->Strength = 5;
  WorldDraws::classic(w) = Generator(4);
  const auto creations = w.heap.creations();
  MatingScan(w, 0);
  EXPECT_EQ(w.heap.creations() - creations, 4) << "two conceptions, two gametes each";
  EXPECT_EQ(f->pregnant, 1);
}

TEST(Mating, OnlyBreedingMalesInRangeAreCandidates) {
  struct Case {
    int male_sex, male_age;
    bool conceives;
  } cases[] = {{1, 1800, false}, {1, 1801, true}, {1, 3799, true}, {1, 3800, false}, {0, 2000, false}};
  for (const Case& c : cases) {
    Pair p(3, 5, 5, 2000, c.male_age);
    p.male->sex = static_cast<std::int16_t>(c.male_sex);
    // The sex was changed by hand after the creature was made, so what the world has filed about
    // its males must be brought up to date before the scan.
    Reindex(p.w);
    MatingScan(p.w, 0);
    EXPECT_EQ(p.female->pregnant, c.conceives ? 1 : 0) << c.male_sex << " " << c.male_age;
  }
}

TEST(Mating, TheTurnScansOnlyForBreedingFemalesNotPregnant) {
  struct Case {
    int age_before_turn;  // the turn ages her by one first
    int pregnant;
    bool scans;
  } cases[] = {{1799, 0, false}, {1800, 0, true}, {3798, 0, true}, {3799, 0, false}, {2000, 1, false}};
  for (const Case& c : cases) {
    Pair p(3, 5, 5, c.age_before_turn);
    p.female->pregnant = static_cast<std::int16_t>(c.pregnant);
    p.female->conceived = 1 << 20;  // no birth due
    p.female->set_velocity(0.0);
    testing::RecordingSeam seam;
    WorldDraws::classic(p.w) = Generator(5);
    const auto creations = p.w.heap.creations();
    Turn(p.w, seam, 0);
    EXPECT_EQ(p.w.heap.creations() - creations, c.scans ? 2 : 0) << c.age_before_turn;
  }
}

TEST(Mating, MalesAreCandidatesFromTheTurnTheirWindowOpensToTheirDeath) {
  // The male's own turn ages him (and may kill him); the female's scan
  // after it sees him as a candidate exactly when he is breeding by then.
  struct Case {
    int male_age_before_turn;
    bool killed;
    bool conceives;
  } cases[] = {{1799, false, false}, {1800, false, true}, {2000, false, true},
               {2000, true, false},  {3798, false, true}, {3799, false, false}};
  for (const Case& c : cases) {
    Pair p(3, 5, 5, 2000, c.male_age_before_turn);
    p.male->set_velocity(0.0);  // steps in place
    testing::RecordingSeam seam;
    // A step (0.9999), then the selection draw: 0 kills at strength 5.
    WorldDraws::classic(p.w) = Yielding(ValueFor(9999, 10000), ValueFor(c.killed ? 0 : 9999, 10000));
    Turn(p.w, seam, 1);
    ASSERT_EQ(p.male->age, c.killed ? 6500 : c.male_age_before_turn + 1);
    WorldDraws::classic(p.w) = Generator(3);
    MatingScan(p.w, 0);
    EXPECT_EQ(p.female->pregnant, c.conceives ? 1 : 0) << c.male_age_before_turn << " " << c.killed;
  }
}

TEST(Birth, ComesSeventySixTicksAfterConception) {
  World w(WorldDef{}, 1);
  Animal f = MakeCreature(w, 9, 0, 300.7, 200.2, 2000);  // strength 9: no selection death
  f->pregnant = 1;
  f->conceived = 2000;
  f->BabyMom = new _DNA(9, 0, 1800, 3800, 6500, 75);
  f->BabyDad = new _DNA(9, 1, 1800, 3800, 6500, 75);
  f->set_velocity(0);  // steps in place
  f->set_spin_chance(-1);
  Reindex(w);
  testing::RecordingSeam seam;
  for (int turn = 1; turn <= 75; ++turn) Turn(w, seam, 0);
  EXPECT_EQ(f->age, 2075);
  EXPECT_EQ(w.G, 1) << "no birth at ages 2001 to 2075";
  Turn(w, seam, 0);
  ASSERT_EQ(w.G, 2) << "born at age 2076";
  const _animal& baby = *w.Greeks[1];
  EXPECT_EQ(baby.x, 300.0);
  EXPECT_EQ(baby.y, 200.0);
  EXPECT_EQ(baby.sex, 1) << "the father's gamete decides";
  EXPECT_EQ(baby.strength, 9.0);
  EXPECT_EQ(f->pregnant, 0);
  EXPECT_EQ(f->BabyMom, nullptr) << "the gametes passed to the newborn";
}

// A world of n creatures with one pregnant female in slot 0, due now.
void DueWorld(World& w, int n) {
  // Made first to get slot 0, so the world must be empty on entry. At 2100 she is 100 past
  // conception, more than the 75 needed. The fillers are aged 100, neither breeding nor expired.
  Animal f = MakeCreature(w, 5, 0, 300, 200, 2100);
  f->pregnant = 1;
  f->conceived = 2000;
  f->BabyMom = new _DNA(5, 0, 1800, 3800, 6500, 75);
  f->BabyDad = new _DNA(5, 0, 1800, 3800, 6500, 75);
  while (w.G < n) MakeCreature(w, 5, 0, 300, 200, 100);
}

TEST(Birth, ReusesTheFirstExpiredSlotNotANewlyDeadOne) {
  World w(WorldDef{}, 1);
  DueWorld(w, 250);
  w.Greeks[3]->age = 6500;  // newly dead
  w.Greeks[7]->age = 6501;  // expired
  w.Greeks[9]->age = 7000;  // expired, later
  Reindex(w);
  const Animal old7 = w.Greeks[7];
  ASSERT_TRUE(Birth(w, 0).running());
  EXPECT_EQ(w.G, 250);
  EXPECT_NE(w.Greeks[7], old7);
  EXPECT_EQ(w.Greeks[7]->age, 0);
  EXPECT_EQ(w.Greeks[3]->age, 6500);
  EXPECT_EQ(w.Greeks[9]->age, 7000);
}

TEST(Birth, FindsTheSlotsThatTurnsExpiredOrSetBackToNewlyDead) {
  // Slot 100 passes its death age in its own turn; slot 50, expired, is set
  // back to newly dead by its selection draw in its turn; slot 200 has been
  // expired all along. The birth takes the first slot expired now.
  struct Case {
    int age50, age100;
    int reused;
  } cases[] = {{100, 6500, 100}, {6600, 100, 200}, {6600, 6500, 100}, {100, 100, 200}};
  for (const Case& c : cases) {
    World w(WorldDef{}, 1);
    DueWorld(w, 250);
    // Strength 0: a selection draw of 0 kills.
    w.Greeks.Replace(50,
                     new _animal(new _DNA(0, 0, 1800, 3800, 6500, 75), new _DNA(0, 0, 1800, 3800, 6500, 75), 300, 200));
    w.Greeks[50]->age = c.age50;
    w.Greeks[100]->age = c.age100;
    w.Greeks[200]->age = 7000;
    Reindex(w);
    testing::RecordingSeam seam;
    WorldDraws::classic(w) = Yielding(ValueFor(9999, 10000), ValueFor(0, 10000));  // a step, then a death
    ASSERT_TRUE(Turn(w, seam, 50).running());
    WorldDraws::classic(w) = Yielding(ValueFor(9999, 10000), ValueFor(9999, 10000));  // a step, no death
    ASSERT_TRUE(Turn(w, seam, 100).running());
    const Animal before = w.Greeks[c.reused];
    ASSERT_TRUE(Birth(w, 0).running());
    EXPECT_NE(w.Greeks[c.reused], before) << c.age50 << " " << c.age100;
    EXPECT_EQ(w.Greeks[c.reused]->age, 0);
    EXPECT_EQ(w.G, 250);
  }
}

TEST(Birth, AMotherPastHerDeathAgeIsReplacedByHerNewbornWhichTakesTheRestOfTheTurn) {
  // Her own slot is the first expired one: the newborn takes it, and the
  // turn's selection draw (0, which kills below strength 9) is the
  // newborn's, by the newborn's strength.
  struct Case {
    double mother_strength, baby_strength;
    bool newborn_dies;
  } cases[] = {{9, 0, true}, {0, 9, false}, {9, 9, false}};
  for (const Case& c : cases) {
    World w(WorldDef{}, 1);
    Animal f = MakeCreature(w, c.mother_strength, 0, 300.7, 200.2, 6600);
    f->pregnant = 1;
    f->conceived = 6525;
    const DNA mom = f->BabyMom = new _DNA(c.baby_strength, 0, 1800, 3800, 6500, 75);
    const DNA dad = f->BabyDad = new _DNA(c.baby_strength, 1, 1800, 3800, 6500, 75);
    f->set_velocity(0);
    MakeCreature(w, 5, 1, 250, 150, 7000);  // expired, but later in the table
    testing::RecordingSeam seam;
    WorldDraws::classic(w) = Yielding(ValueFor(9999, 10000), ValueFor(0, 10000));  // a step, then the draw
    ASSERT_TRUE(Turn(w, seam, 0).running());
    ASSERT_EQ(w.G, 2);
    const _animal& baby = *w.Greeks[0];
    EXPECT_EQ(baby.strength, c.baby_strength);
    EXPECT_EQ(baby.age, c.newborn_dies ? 6500 : 0) << c.mother_strength << " " << c.baby_strength;
    EXPECT_EQ(baby.x, 300.0);
    // The gametes became the newborn's records and are still whole.
    EXPECT_EQ(baby.Mom, mom);
    EXPECT_EQ(baby.Dad, dad);
    EXPECT_EQ(baby.Mom->Strength + baby.Dad->Strength, 2 * c.baby_strength);
    EXPECT_EQ(w.Greeks[1]->age, 7000);
  }
}

TEST(Birth, AppendsUntilTheTableIsFullThenEndsTheRun) {
  World w(WorldDef{}, 1);
  DueWorld(w, 699);
  ASSERT_TRUE(Birth(w, 0).running());
  EXPECT_EQ(w.G, 700);
  EXPECT_EQ(w.Greeks[699]->age, 0);
  Animal f = w.Greeks[0];
  f->pregnant = 1;
  f->BabyMom = new _DNA(5, 0, 1800, 3800, 6500, 75);
  f->BabyDad = new _DNA(5, 0, 1800, 3800, 6500, 75);
  EXPECT_EQ(Birth(w, 0).end, End::Full);
}

TEST(OutOfMemory, EachCreationNamesItsPlace) {
  struct Case {
    const char* place;
    int expired_slot;  // -1: none
    int fail_offset;   // which creation of the step fails
    bool mating;
  } cases[] = {{"BabyMom", -1, 0, true},
               {"BabyDad", -1, 1, true},
               {"Birth - rewrite", 1, 0, false},
               {"Birth - create", -1, 0, false}};
  for (const Case& c : cases) {
    World w(WorldDef{}, 1);
    Outcome o;
    if (c.mating) {
      MakeCreature(w, 5, 0, 300, 200, 2000);
      MakeCreature(w, 5, 1, 303, 200, 2000);
      w.heap.fail_creation(w.heap.creations() + c.fail_offset);
      o = MatingScan(w, 0);
    } else {
      DueWorld(w, 3);
      if (c.expired_slot >= 0) w.Greeks[c.expired_slot]->age = 6600;
      Reindex(w);
      const Animal before = w.Greeks[1];
      w.heap.fail_creation(w.heap.creations() + c.fail_offset);
      o = Birth(w, 0);
      EXPECT_EQ(w.Greeks[1], before) << "a failed birth releases nothing";
    }
    EXPECT_EQ(o.end, End::OutOfMemory);
    EXPECT_STREQ(o.place, c.place);
  }
}

}  // namespace
}  // namespace quorblet

namespace quorblet {
namespace {

TEST(Mating, FindsMalesWhereverThePairStands) {
  // Near the arena's corners, in the middle, across cell borders, and off
  // the indexed area altogether: the scan finds the same partner.
  const std::pair<double, double> places[] = {{209, 109}, {419, 290}, {300.5, 200}, {215.9, 131.9},
                                              {216, 132}, {100, 50},  {600, 400}};
  for (auto [x, y] : places) {
    for (auto [dx, dy] : {std::pair{11.9, 0.0}, {-11.9, 0.0}, {0.0, 11.9}, {0.0, -11.9}, {8.0, -8.0}}) {
      World w(WorldDef{}, 1);
      Animal f = testing::MakeCreature(w, 5, 0, x, y, 2000);
      testing::MakeCreature(w, 5, 1, x + dx, y + dy, 2000);
      MatingScan(w, 0);
      EXPECT_EQ(f->pregnant, 1) << x << "," << y << " + " << dx << "," << dy;
    }
  }
}

}  // namespace
}  // namespace quorblet
