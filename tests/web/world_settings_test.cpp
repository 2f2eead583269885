// The address's world keys through the world definition: what --set takes,
// refused in its words.
#include <gtest/gtest.h>

#include "web/world_settings.h"

namespace quorblet {
namespace {

TEST(PageWorld, KeysSetTheDefinition) {
  PageAddress a = ParseAddress("seed=3&mating_exponent=2&velocity=1.5@300");
  const WorldDef def = WorldOfAddress(a);
  EXPECT_TRUE(a.problems.empty());
  EXPECT_EQ(def.rules.mating_exponent, 2);
  WorldDef expected;
  ASSERT_EQ(SetAssignment(expected, "mating_exponent=2"), "");
  ASSERT_EQ(SetAssignment(expected, "velocity=1.5@300"), "");
  EXPECT_EQ(def, expected);
  EXPECT_EQ(AddressQuery(3, a), "seed=3&mating_exponent=2&velocity=1.5%40300");
  PageAddress none = ParseAddress("seed=3");
  EXPECT_TRUE(IsDefault(WorldOfAddress(none)));
}

// The address's seed is read for its generator: a philox world's to
// 2^64 - 1, the classic world's to 65535, whichever order the keys come in;
// a wide seed of a world refused whole (the classic world runs) is the
// page's own again.
TEST(PageWorld, TheSeedIsReadForTheAddresssGenerator) {
  const struct {
    const char* query;
    bool seeded;
    const char* problem;
  } cases[] = {
      {"seed=18446744073709551615&generator=philox", true, ""},
      {"generator=philox&seed=65536", true, ""},
      {"seed=65536", false, "seed must be a whole number from 0 to 65535, not '65536' (a seed of the page's own instead)"},
      {"generator=philox&seed=18446744073709551616", false,
       "seed must be a whole number from 0 to 18446744073709551615, not '18446744073709551616'"},
      {"generator=philox&seed=65536&population=900", false,
       "seed must be a whole number from 0 to 65535, not '65536' (a seed of the page's own instead)"},
  };
  for (const auto& c : cases) {
    PageAddress a = ParseAddress(c.query);
    const WorldDef def = WorldOfAddress(a);
    EXPECT_EQ(a.seed.has_value(), c.seeded) << c.query;
    const std::string problems = a.problems.empty() ? "" : a.problems.back();
    EXPECT_EQ(problems.rfind(c.problem, 0), 0u) << c.query << ": " << problems;
    if (c.seeded) {
      EXPECT_EQ(def.generator, GeneratorKind::philox) << c.query;
    }
  }
}

TEST(PageWorld, RefusalsInTheDefinitionsWords) {
  for (const char* assignment : {"mating_exponant=2", "mating_exponent=lots", "capacity=0", "=3"}) {
    PageAddress a = ParseAddress(std::string("velocity=2&") + assignment);
    const WorldDef def = WorldOfAddress(a);
    WorldDef scratch;
    const std::string words = SetAssignment(scratch, assignment);
    ASSERT_FALSE(words.empty()) << assignment;
    ASSERT_EQ(a.problems.size(), 1u) << assignment;
    EXPECT_EQ(a.problems[0], words + " (ignored)");
    EXPECT_EQ(def.rules.velocity, 2) << "the good key stays";
    EXPECT_EQ(a.world.size(), 1u);
  }
}

TEST(PageWorld, AWorldThatDoesNotHoldTogetherIsTheClassicOne) {
  PageAddress a = ParseAddress("population=800&capacity=700");
  const WorldDef def = WorldOfAddress(a);
  ASSERT_EQ(a.problems.size(), 1u);
  WorldDef bad;
  bad.population = 800;
  EXPECT_EQ(a.problems[0], CheckWorld(bad) + " (the classic world instead)");
  EXPECT_TRUE(IsDefault(def));
  EXPECT_TRUE(a.world.empty());
}

}  // namespace
}  // namespace quorblet
