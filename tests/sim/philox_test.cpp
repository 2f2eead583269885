// The Philox generator: its words against numpy's and against the cipher's
// definition, the draws the rules make of them, and the headings' cosines
// and sines.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sim/generator.h"
#include "sim/philox.h"
#include "sim/philox_cases.h"
#include "sim/turn_sine.h"

namespace quorblet {
namespace {

TEST(Philox, WordsAndDiceAreNumpys) {
  for (const auto& c : philox_cases::kNumpy) {
    Philox g(c.key);
    int at = 0;
    for (const auto& w : c.words) {
      std::uint64_t word = 0;
      while (at <= w.at) word = g.next(), ++at;
      EXPECT_EQ(word, w.word) << "key " << c.key << " word " << w.at;
    }
    Philox d(c.key);
    for (const double dice : c.dice) EXPECT_EQ(d.dice(), dice) << "key " << c.key;
  }
}

// Blocks worked side by side are the cipher's blocks of counters 1, 2, ...
// in turn, each block's words in order.
TEST(Philox, TheStreamIsTheCipherOfEachCounterInTurn) {
  for (const std::uint64_t key : {0ull, 7ull, 0xFFFFFFFFFFFFFFFFull}) {
    Philox g(key);
    for (std::uint64_t counter = 1; counter <= 40; ++counter) {
      const philox::Block b = philox::Encrypt({counter, 0, 0, 0}, key, 0);
      for (const std::uint64_t word : b) ASSERT_EQ(g.next(), word) << "key " << key << " counter " << counter;
    }
  }
}

// What a generator works out from its key goes with it: one made without a
// key is key 0's, one assigned another's takes its key, and a copy made in
// the middle of a block goes on with the original's words (the turns draw
// from copies of the world's).
TEST(Philox, AGeneratorMadeWithoutAKeyAssignedOrCopiedGivesItsKeysStream) {
  Philox unkeyed, assigned;
  assigned = Philox(0xFFFFFFFFFFFFFFFFull);
  for (std::uint64_t counter = 1; counter <= 3; ++counter) {
    const philox::Block zero = philox::Encrypt({counter, 0, 0, 0}, 0, 0);
    const philox::Block last = philox::Encrypt({counter, 0, 0, 0}, 0xFFFFFFFFFFFFFFFFull, 0);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(unkeyed.next(), zero[k]) << "counter " << counter;
      EXPECT_EQ(assigned.next(), last[k]) << "counter " << counter;
    }
  }
  Philox original(99);
  for (int k = 0; k < 6; ++k) original.next();
  Philox copy = original;
  for (int k = 0; k < 10; ++k) EXPECT_EQ(copy.next(), original.next()) << k;
}

TEST(Philox, RandomIsTheHighWordOfTheProductAndDiceItsTop53Bits) {
  const struct {
    int n;
    std::uint64_t word;
    int value;
  } cases[] = {
      {1, ~0ull, 0}, {2, 0x7FFFFFFFFFFFFFFFull, 0}, {2, 0x8000000000000000ull, 1}, {10000, ~0ull, 9999},
      {10000, 0, 0}, {3, 0x5555555555555556ull, 1}, {32767, 1ull << 63, 16383},
  };
  for (const auto& c : cases) {
    std::uint64_t hi, lo;
    philox::MulHiLo(c.word, static_cast<std::uint64_t>(c.n), hi, lo);
    EXPECT_EQ(static_cast<int>(hi), c.value) << c.n << " " << c.word;
  }
  // Each draw takes one word of the stream.
  Philox draws(4242), words(4242);
  for (const int n : {2, 10, 10000, 32767, 2, 3}) {
    const unsigned __int128 product = static_cast<unsigned __int128>(words.next()) * static_cast<unsigned>(n);
    EXPECT_EQ(draws.random(n), static_cast<int>(product >> 64)) << n;
    EXPECT_EQ(draws.dice(), static_cast<double>(words.next() >> 11) * 0x1p-53);
  }
  EXPECT_EQ(Philox::Unit(~0ull), 1.0 - 0x1p-53);
  EXPECT_EQ(Philox::Unit(0x7FFull), 0.0);
  EXPECT_EQ(Philox::Unit(0x800ull), 0x1p-53);
}

// A dice below p exactly when its 53 bits are below UnitsBelow(p): the
// rules' tables compare the bits.
TEST(Philox, UnitsBelowCountsTheDiceBelowAChance) {
  const struct {
    double p;
    std::uint64_t units;
  } cases[] = {
      {0.0, 0},
      {-0.5, 0},
      {1.0, 1ull << 53},
      {1.5, 1ull << 53},
      {0.5, 1ull << 52},
      {0x1p-53, 1},
      {0x1p-60, 1},
      {std::nextafter(0.5, 0.0), 1ull << 52},
      {0.001, 9007199254741},
  };
  for (const auto& c : cases) EXPECT_EQ(UnitsBelow(c.p), c.units) << c.p;
  for (const double p : {0.001, 0.05, 0.3, 1.0 / 3.0, 0.9999}) {
    const std::uint64_t u = UnitsBelow(p);
    EXPECT_TRUE(static_cast<double>(u - 1) * 0x1p-53 < p) << p;
    EXPECT_FALSE(static_cast<double>(u) * 0x1p-53 < p) << p;
  }
}

TEST(TurnCosSin, QuartersAreExactAndTheRestWithinTwoUnitsOfTheLastPlace) {
  const struct {
    std::uint64_t m;
    double cos, sin;
  } quarters[] = {{0, 1, 0}, {1ull << 51, 0, 1}, {1ull << 52, -1, 0}, {3ull << 51, 0, -1}};
  for (const auto& q : quarters) {
    const CosSin cs = TurnCosSin(q.m);
    EXPECT_EQ(cs.cos, q.cos) << q.m;
    EXPECT_EQ(cs.sin, q.sin) << q.m;
  }
  const long double pi = 3.141592653589793238462643383279502884L;
  int worst = 0;
  for (std::uint64_t k = 1; k < 20000; ++k) {
    const std::uint64_t m = (k * 0x9E3779B97F4A7C15u) >> 11;
    const CosSin cs = TurnCosSin(m);
    const long double turn = static_cast<long double>(m) * 0x1p-53L * 2 * pi;
    for (const auto& [ours, exact] : {std::pair{cs.cos, std::cos(turn)}, std::pair{cs.sin, std::sin(turn)}}) {
      if (std::fabs(exact) < 1e-3L) continue;  // the reference's own error shows there
      const long double unit =
          std::nextafter(static_cast<double>(std::fabs(exact)), 2.0) - static_cast<double>(std::fabs(exact));
      worst = std::max(worst, static_cast<int>(std::fabs(ours - exact) / unit));
    }
  }
  EXPECT_LE(worst, 2);
}

// The same bits on every build: the cosines and sines, and whole runs.
TEST(Philox, HeadingsAndRunsAreTheSameBitsOnEveryBuild) {
  EXPECT_EQ(philox_cases::HeadingsDigest(), philox_cases::kHeadingsDigest);
  for (const auto& r : philox_cases::kRuns) {
    EXPECT_EQ(philox_cases::RunDigest(r.seed, r.ticks), r.digest) << "seed " << r.seed;
  }
}

}  // namespace
}  // namespace quorblet
