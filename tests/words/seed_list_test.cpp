// Seed lists and whole numbers as every front door reads them.
#include "words/seeds.h"

#include "words/numbers.h"

#include <gtest/gtest.h>

namespace quorblet {
namespace {

using Seeds = std::vector<std::uint64_t>;

// Ranges include both ends and may overlap: "3-5,4-6,5" names 4 twice and 5 three times, yet gives
// 3, 4, 5, 6.
TEST(SeedList, ListsComeOutInSeedOrderEachSeedOnce) {
  const struct {
    const char* text;
    Seeds seeds;
  } cases[] = {
      {"5", {5}},
      {"0-3", {0, 1, 2, 3}},
      {"7,1,100-102", {1, 7, 100, 101, 102}},
      {"3-5,4-6,5", {3, 4, 5, 6}},
      {"65535", {65535}},
      {"65534-65535", {65534, 65535}},
  };
  for (const auto& c : cases) {
    const auto seeds = ParseSeedList(c.text);
    ASSERT_TRUE(seeds) << c.text;
    EXPECT_EQ(*seeds, c.seeds) << c.text;
  }
  // The word stands for 0 to 65535, which is 65536 seeds.
  const auto all = ParseSeedList("all");
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 65536u);
  EXPECT_EQ(all->front(), 0);
  EXPECT_EQ(all->back(), 65535);
}

// One bad part refuses the whole list, as in "1,,2" or "0-65536", whose start alone would be good.
// "all" must be lower case and stand alone.
TEST(SeedList, AnythingElseIsRefused) {
  for (const char* text : {"", "5-2", "1,,2", "1,", ",1", "-3", "3-", "65536", "0-65536", "a", "1-2-3", " 1", "+1",
                           "1e3", "ALL", "all,1"}) {
    EXPECT_FALSE(ParseSeedList(text)) << "'" << text << "'";
  }
}

// Philox's seeds: every 64-bit number, and lists of up to 2^24 of them
// ("all" is the classic seeds' and no list of these).
TEST(SeedList, WideSeedsAndTheirLists) {
  EXPECT_EQ(ParseSeed("18446744073709551615", kLastWideSeed), 18446744073709551615u);
  EXPECT_EQ(ParseSeed("0", kLastWideSeed), 0u);
  EXPECT_EQ(ParseSeed("65536", kLastWideSeed), 65536u);
  // Without a second argument the last seed is 65535, so the text accepted just above is refused.
  EXPECT_FALSE(ParseSeed("65536"));
  for (const char* text : {"18446744073709551616", "-1", "", "1e3", " 1", "99999999999999999999999"}) {
    EXPECT_FALSE(ParseSeed(text, kLastWideSeed)) << "'" << text << "'";
  }
  EXPECT_EQ(SeedOf(INT64_MAX, kLastWideSeed), static_cast<std::uint64_t>(INT64_MAX));
  // A negative number is refused, not converted: as unsigned 64 bits, -1 would become the largest
  // wide seed.
  EXPECT_FALSE(SeedOf(-1, kLastWideSeed));
  EXPECT_FALSE(SeedOf(65536));
  const struct {
    const char* text;
    Seeds seeds;
  } cases[] = {
      {"18446744073709551614-18446744073709551615", {18446744073709551614u, 18446744073709551615u}},
      {"70000,5,69999-70001", {5, 69999, 70000, 70001}},
      {"18446744073709551615,18446744073709551615", {18446744073709551615u}},
  };
  // The first case ends at the largest 64-bit number, where a counter stepping past the end would
  // wrap to 0.
  for (const auto& c : cases) EXPECT_EQ(ParseSeedList(c.text, kLastWideSeed), c.seeds) << c.text;
  const auto million = ParseSeedList("1-1000000", kLastWideSeed);
  ASSERT_TRUE(million);
  EXPECT_EQ(million->size(), 1000000u);
  EXPECT_EQ(million->back(), 1000000u);
  // Both ends count, so this is 16777216 seeds, exactly the most a list may hold.
  EXPECT_EQ(ParseSeedList("0-16777215", kLastWideSeed)->size(), kMostSeeds);
  // "0-16777215,20000000" goes over by one only when its parts are taken together.
  // "0-18446744073709551615" holds 2^64 seeds, a count that would itself wrap to 0 in 64 bits.
  for (const char* text :
       {"all", "0-16777216", "0-16777215,20000000", "0-18446744073709551615", "1-18446744073709551616", "5-4"}) {
    EXPECT_FALSE(ParseSeedList(text, kLastWideSeed)) << text;
  }
}

TEST(WholeNumbers, OnlyDigitsWithinTheRange) {
  EXPECT_EQ(ParseWhole("0", 0, 10), 0);
  EXPECT_EQ(ParseWhole("10", 0, 10), 10);
  EXPECT_EQ(ParseWhole("007", 0, 10), 7);
  EXPECT_EQ(ParseWhole("9223372036854775807", 0, INT64_MAX), INT64_MAX);
  // The last text does not fit in 64 bits and must be refused like the others, not wrapped into
  // the range.
  for (const char* text : {"11", "-1", "", "1.0", "1e3", " 5", "5 ", "0x5", "99999999999999999999"}) {
    EXPECT_FALSE(ParseWhole(text, 0, 10)) << "'" << text << "'";
  }
}

}  // namespace
}  // namespace quorblet
