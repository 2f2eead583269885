// The generator, the genome records, gametes and the creature constructor.
#include <gtest/gtest.h>

#include "forced_draws.h"
#include "sim/animal.h"
#include "sim/dna.h"
#include "sim/generator.h"

namespace quorblet {
namespace {

// Checks the generator's draws first, then the creatures and gametes that are built from genome
// records and draws. Tests that need a particular draw take a generator from GeneratorYielding,
// which searches for a state that gives it. Others step a second generator from the same state, or
// work the recurrence out by hand, and compare.
TEST(Generator, FollowsTheLinearCongruence) {
  Generator g(1);
  // state 1 -> 22695478, bits 16..30 = 346; then the next two by hand.
  std::uint32_t s = 1;
  for (int i = 0; i < 5; ++i) {
    // Unsigned arithmetic wraps modulo 2^32, which is the modulus of the recurrence. Bits 16 to 30
    // are given out, so a value runs from 0 to 32767.
    s = s * 22695477u + 1u;
    EXPECT_EQ(g.rand(), static_cast<int>((s >> 16) & 0x7FFF));
  }
  EXPECT_EQ(Generator(1).rand(), 346);
}

TEST(Generator, RandomScalesOneValueAndTruncates) {
  struct Case {
    // The result is r * n / 32768 with the fraction dropped. For n = 10, 3276 gives 32760 / 32768,
    // so 0, and 3277 gives 32770 / 32768, so 1.
    int r, n, expected;
  } cases[] = {{0, 10, 0},    {32767, 10, 9}, {3276, 10, 0},        {3277, 10, 1},
               {16383, 2, 0}, {16384, 2, 1},  {32767, 10000, 9999}, {32767, 3000, 2999}};
  for (const Case& c : cases) {
    auto g = testing::GeneratorYielding(c.r);
    ASSERT_TRUE(g);
    EXPECT_EQ(random(*g, c.n), c.expected) << "r " << c.r << " n " << c.n;
  }
}

TEST(Generator, RollDiceIsOneOfTenThousandValuesBelowOne) {
  auto low = testing::GeneratorYielding(0);
  auto high = testing::GeneratorYielding(32767);
  EXPECT_EQ(RollDice(*low), 0.0);
  // 32767 * 10000 / 32768 is 9999.69, cut to 9999 and then divided by 10000, so the highest roll
  // stays below 1.
  EXPECT_EQ(RollDice(*high), 0.9999);
}

TEST(Generator, StateBoundsAndTheDrawFromAStateAgreeWithRandom) {
  // Every value r, in states with any low bits and either top bit, against
  // the bounds on both sides of its draw and the two ends.
  const DrawBound none(0), all(10000);
  for (std::uint32_t r = 0; r < 32768; ++r) {
    // The product is at most 327670000, which fits in 32 unsigned bits.
    const int v = static_cast<int>(r * 10000 / 32768);
    // A bound is strict: a state that draws v is not below v but is below v + 1. For r = 32767, v
    // + 1 is 10000, the same bound as all.
    const DrawBound at(v), above(v + 1);
    // These set the low 16 bits and bit 31, none of which the draw reads, so the result must not
    // change with them.
    for (std::uint32_t extra : {0u, 0xFFFFu, 0x80000000u, 0x8000FFFFu}) {
      const std::uint32_t state = r << 16 | extra;
      // One step before the state: 0x2925141D is the multiplier's inverse.
      Generator g;
      g.set_state((state - 1u) * 0x2925141Du);
      // Copied before g steps, so that random makes its draw from the same starting state.
      Generator h = g;
      ASSERT_EQ(g.step(), state);
      ASSERT_EQ(random(h, 10000), v) << state;
      ASSERT_EQ(Draw10000(state), v) << state;
      ASSERT_FALSE(at.below(state)) << state;
      ASSERT_TRUE(above.below(state)) << state;
      ASSERT_FALSE(none.below(state));
      ASSERT_TRUE(all.below(state));
    }
  }
}

TEST(Generator, ALeapOfNStepsIsNStepsFromEveryKindOfState) {
  for (std::uint32_t state : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x12345678u}) {
    Generator g;
    g.set_state(state);
    // The declarators are evaluated from left to right, so these are three successive states and
    // the leaps can be compared with them one by one.
    const std::uint32_t one = g.step(), two = g.step(), three = g.step();
    EXPECT_EQ(Ahead<1>(state), one) << state;
    EXPECT_EQ(Ahead<2>(state), two) << state;
    EXPECT_EQ(Ahead<3>(state), three) << state;
  }
}

TEST(Generator, SeedingUsesSixteenBits) {
  // This seed has its bit 15 set, so a sign extension on the way to the state would show as
  // 0xFFFFBEEF.
  Generator a(0xBEEF), b;
  b.srand(0xBEEF);
  EXPECT_EQ(a.state(), 0xBEEFu);
  EXPECT_EQ(a.rand(), b.rand());
}

TEST(Creature, BlendsTraitsFromTheTwoRecords) {
  // Strength is the mean of the two records and sex is the dad record's. Whole-number traits use
  // integer division: 1801 and 1800 give 1800, and -3 and 0 give -1, not the -2 that rounding down
  // would give.
  struct Case {
    double mom_st, dad_st;
    int dad_sex, mom_mature, dad_mature;
    double strength;
    int sex, mature;
  } cases[] = {
      {3, 6, 0, 1800, 1800, 4.5, 0, 1800},
      {4, 4, 1, 1800, 1800, 4.0, 1, 1800},
      {0, 9, 1, 1801, 1800, 4.5, 1, 1800},  // the half is dropped
      {9, 9, 0, -3, 0, 9.0, 0, -1},         // truncation toward zero
  };
  for (const Case& c : cases) {
    _animal a(new _DNA(c.mom_st, 0, c.mom_mature, 3800, 6500, 75),
              new _DNA(c.dad_st, c.dad_sex, c.dad_mature, 3800, 6500, 75), 250, 120);
    EXPECT_EQ(a.strength, c.strength);
    EXPECT_EQ(a.sex, c.sex);
    EXPECT_EQ(a.mature, c.mature);
    EXPECT_EQ(a.old, 3800);
    EXPECT_EQ(a.dead, 6500);
    EXPECT_EQ(a.pregnancy, 75);
    EXPECT_EQ(a.age, 0);
    EXPECT_EQ(a.pregnant, 0);
    EXPECT_EQ(a.velocity, 1.0);
    EXPECT_EQ(a.SpinChance, 0.05);
    EXPECT_EQ(a.direction, 0.0);
    EXPECT_EQ(a.x, 250.0);
    EXPECT_EQ(a.y, 120.0);
  }
}

TEST(Creature, LifeStagesUseTheirExactBounds) {
  _animal a(new _DNA(1, 0, 1800, 3800, 6500, 75), new _DNA(1, 1, 1800, 3800, 6500, 75), 0, 0);
  struct Case {
    int age;
    // Breeding needs an age strictly between mature and old. At exactly the dead age, 6500, a
    // creature is neither living nor expired; it counts as expired from 6501.
    bool living, expired, breeding;
  } cases[] = {{1799, true, false, false},  {1800, true, false, false}, {1801, true, false, true},
               {3799, true, false, true},   {3800, true, false, false}, {6499, true, false, false},
               {6500, false, false, false}, {6501, false, true, false}};
  for (const Case& c : cases) {
    a.age = c.age;
    EXPECT_EQ(a.living(), c.living) << c.age;
    EXPECT_EQ(a.expired(), c.expired) << c.age;
    EXPECT_EQ(a.breeding(), c.breeding) << c.age;
  }
}

TEST(Miosis, TakesEachGeneFromMomOnZeroAndDadOnOne) {
  _animal parent(new _DNA(2, 0, 1800, 3800, 6500, 75), new _DNA(7, 1, 1800, 3800, 6500, 75), 0, 0);
  // Draws 0 then 1 for the strength and sex genes.
  auto g = testing::GeneratorYielding(testing::ValueFor(0, 2), testing::ValueFor(1, 2));
  ASSERT_TRUE(g);
  Heap heap;
  // Saved before the call, since Miosis advances g; the draws are counted below by replaying them
  // from here.
  const std::uint32_t before = g->state();
  DNA gamete = Miosis(&parent, *g, heap);
  ASSERT_NE(gamete, nullptr);
  EXPECT_EQ(gamete->Strength, 2.0);
  EXPECT_EQ(gamete->Sex, 1);
  Generator count;
  count.set_state(before);
  for (int i = 0; i < 6; ++i) count.rand();
  EXPECT_EQ(g->state(), count.state()) << "exactly six draws";
  // The gamete is handed over to the caller, who has to delete it.
  delete gamete;
}

// With both records alike, either choice gives the same gene, so the result holds for the unforced
// draws of an ordinary seed.
TEST(Miosis, EqualRecordsGiveAnEqualGameteWhateverTheDraws) {
  _animal parent(new _DNA(5, 0, 1800, 3800, 6500, 75), new _DNA(5, 0, 1800, 3800, 6500, 75), 0, 0);
  Generator g(77);
  Heap heap;
  for (int i = 0; i < 20; ++i) {
    DNA d = Miosis(&parent, g, heap);
    EXPECT_EQ(d->Strength, 5.0);
    EXPECT_EQ(d->Sex, 0);
    EXPECT_EQ(d->Mature, 1800);
    EXPECT_EQ(d->Old, 3800);
    EXPECT_EQ(d->Dead, 6500);
    EXPECT_EQ(d->Pregnancy, 75);
    delete d;
  }
}

TEST(Miosis, YieldsNullWhenMemoryRunsOut) {
  _animal parent(new _DNA(5, 0, 1800, 3800, 6500, 75), new _DNA(5, 0, 1800, 3800, 6500, 75), 0, 0);
  Generator g(3);
  Heap heap;
  // Makes the very first creation fail.
  heap.fail_creation(0);
  EXPECT_EQ(Miosis(&parent, g, heap), nullptr);
  // The failed attempt is counted too, and one shows that Miosis did not try again.
  EXPECT_EQ(heap.creations(), 1);
}

}  // namespace
}  // namespace quorblet
