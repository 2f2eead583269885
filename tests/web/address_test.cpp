// The page's address: the run it names, what it refuses, and the address
// put back.
#include <gtest/gtest.h>

#include "web/address.h"

namespace quorblet {
namespace {

// The leading "?" is optional, as the other tests show by leaving it out. A name other than seed,
// pace and until goes into world as a pair of texts, in which "2" is not turned into a number.
TEST(PageAddress, NamesTheRun) {
  const PageAddress a = ParseAddress("?seed=4242&pace=5&until=1800&mating_exponent=2");
  // Each value is asserted to be present before it is dereferenced, since an absent one holds
  // nothing to read.
  ASSERT_TRUE(a.seed);
  EXPECT_EQ(*a.seed, 4242);
  ASSERT_TRUE(a.pace);
  EXPECT_EQ(*a.pace, Pace::PerSecond(5));
  ASSERT_TRUE(a.until);
  EXPECT_EQ(*a.until, 1800);
  ASSERT_EQ(a.world.size(), 1u);
  EXPECT_EQ(a.world[0].first, "mating_exponent");
  EXPECT_EQ(a.world[0].second, "2");
  EXPECT_TRUE(a.problems.empty());
}

TEST(PageAddress, PacesAndEdges) {
  EXPECT_EQ(*ParseAddress("pace=paused").pace, Pace::Paused());
  EXPECT_EQ(*ParseAddress("pace=max").pace, Pace::FlatOut());
  EXPECT_EQ(*ParseAddress("pace=1000000").pace, Pace::PerSecond(1000000));
  EXPECT_EQ(*ParseAddress("seed=0").seed, 0);
  EXPECT_EQ(*ParseAddress("seed=65535").seed, 65535);
  EXPECT_EQ(*ParseAddress("until=0").until, 0);
  // A missing seed is left unset and not read as 0, because 0 is itself a seed that an address may
  // name.
  EXPECT_FALSE(ParseAddress("").seed);
  EXPECT_TRUE(ParseAddress("?").problems.empty());
  // Empty pieces between ampersands are passed over and are not reported as problems.
  EXPECT_TRUE(ParseAddress("&&seed=3&").problems.empty());
  EXPECT_EQ(*ParseAddress("seed=3&seed=4").seed, 4);  // the last one given
}

TEST(PageAddress, BadValuesAreNamedWithWhatIsUsedInstead) {
  // The first case for each name spells out the whole sentence, and the others check only the
  // quoted value. A bare + decodes to a space and %2B to a plus sign, and neither is allowed
  // before the digits.
  const struct {
    const char* query;
    const char* says;
  } cases[] = {
      {"seed=65536", "seed must be a whole number from 0 to 65535, not '65536' (a seed of the page's own instead)"},
      {"seed=-1", "not '-1'"},
      {"seed=%2B3", "not '+3'"},
      {"seed=+3", "not ' 3'"},
      {"seed=", "not ''"},
      {"seed=1e3", "not '1e3'"},
      {"pace=0",
       "pace must be paused, max, or a whole number of ticks a second from 1 to 1000000, not '0' "
       "(60 ticks/s instead)"},
      {"pace=1000001", "not '1000001'"},
      {"pace=fast", "not 'fast'"},
      {"until=2147483648",
       "until must be a whole number of ticks from 0 to 2147483647, not '2147483648' "
       "(no stop instead)"},
      {"until=%20", "not ' '"},
      // A control character is written out, so that the line the page
      // shows is not cut at a NUL.
      {"seed=1%00", "not '1\\x00' (a seed"},
      {"pace=%0Afast%7F", "not '\\nfast\\x7f' (60"},
  };
  for (const auto& c : cases) {
    const PageAddress a = ParseAddress(c.query);
    ASSERT_EQ(a.problems.size(), 1u) << c.query;
    EXPECT_NE(a.problems[0].find(c.says), std::string::npos) << a.problems[0];
    // A refused value leaves its field unset, so nothing half-read can be taken for a setting.
    EXPECT_FALSE(a.seed || a.pace || a.until) << c.query;
  }
}

TEST(PageAddress, PutBackWithTheSeedAndWithoutTheBadValues) {
  // The seed written is the argument, 17, though this address names none. The order is fixed as
  // seed, pace, until, then the rest, and %5F comes back as a bare underscore because names are
  // decoded first.
  PageAddress a = ParseAddress("pace=fast&until=300&mating%5Fexponent=2.5");
  EXPECT_EQ(AddressQuery(17, a), "seed=17&until=300&mating_exponent=2.5");
  a = ParseAddress("pace=max&seed=9");
  EXPECT_EQ(AddressQuery(9, a), "seed=9&pace=max");
  // The name decodes to "a b" and the value to "&x". Writing back uses %20 for the space, and the
  // ampersand must stay escaped or it would split the pair.
  EXPECT_EQ(AddressQuery(1, ParseAddress("a+b=%26x")), "seed=1&a%20b=%26x");
}

TEST(PageAddress, Components) {
  // A percent sign without two hex digits after it is kept as text, so a malformed address still
  // decodes.
  EXPECT_EQ(DecodeComponent("a%41+b%2"), "aA b%2");
  EXPECT_EQ(DecodeComponent("%zz%4"), "%zz%4");
  EXPECT_EQ(EncodeComponent("a b&=~_.-"), "a%20b%26%3D~_.-");
}

}  // namespace
}  // namespace quorblet
