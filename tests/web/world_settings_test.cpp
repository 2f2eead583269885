// The address's world keys and the page's lines of settings through the
// world definition: what --set takes, refused in its words.
#include <gtest/gtest.h>

#include "web/world_settings.h"

namespace quorblet {
namespace {

TEST(PageWorld, KeysSetTheDefinition) {
  PageAddress a = ParseAddress("seed=3&mating_exponent=2&velocity=1.5@300");
  const WorldDef def = WorldOfAddress(a);
  EXPECT_TRUE(a.problems.empty());
  WorldDef expected;
  expected.rules.mating_exponent = 2;
  expected.changes = {WorldChange{300, Param::velocity, 1.5}};
  EXPECT_EQ(def, expected);
  EXPECT_EQ(AddressQuery(3, a), "seed=3&mating_exponent=2&velocity=1.5@300");
  PageAddress none = ParseAddress("seed=3");
  EXPECT_TRUE(IsDefault(WorldOfAddress(none)));
}

// The address writes a setting's key, value and tick encoded, and the '@'
// before a tick as it is.
TEST(PageWorld, ASettingInTheAddress) {
  const struct {
    const char* key;
    const char* value_at;
    const char* item;
  } cases[] = {
      {"velocity", "2", "&velocity=2"},
      {"velocity", "1.5@300", "&velocity=1.5@300"},
      {"b.when_full", "lose@1e3", "&b.when_full=lose@1e3"},
      {"mating exponent", "a&b=c", "&mating%20exponent=a%26b%3Dc"},
      {"velocity", "+2@+5", "&velocity=%2B2@%2B5"},
      {"velocity", "2@5@6", "&velocity=2@5%406"},
      {"", "", "&="},
  };
  for (const auto& c : cases) EXPECT_EQ(QueryItem(c.key, c.value_at), c.item) << c.key << "=" << c.value_at;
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
      {"seed=65536", false,
       "seed must be a whole number from 0 to 65535, not '65536' (a seed of the page's own instead)"},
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
  const struct {
    const char* key;
    const char* problem;
  } cases[] = {
      {"mating_exponant=2",
       "mating_exponant=2: unknown world parameter 'mating_exponant' (did you mean mating_exponent?) (ignored)"},
      {"mating_exponent=lots", "mating_exponent=lots: mating_exponent takes a number from 0 to 64 (ignored)"},
      {"capacity=0", "capacity=0: capacity takes a whole number from 1 to 32767 (ignored)"},
      {"capacity=5@100", "capacity=5@100: capacity shapes only the start and cannot change at a tick (ignored)"},
      {"velocity=3@0", "velocity=3@0: a change takes a whole tick from 1 to 2147483647 (ignored)"},
      {"mating_exponant=2@100",
       "mating_exponant=2@100: unknown world parameter 'mating_exponant' (did you mean mating_exponent?) (ignored)"},
      {"=3", "'=3': a setting takes the form NAME=VALUE or NAME=VALUE@TICK (ignored)"},
      {"velocity%0A=3", "velocity\\n=3: unknown world parameter 'velocity\\n' (did you mean velocity?) (ignored)"},
  };
  for (const auto& c : cases) {
    PageAddress a = ParseAddress(std::string("velocity=2&") + c.key);
    const WorldDef def = WorldOfAddress(a);
    ASSERT_EQ(a.problems.size(), 1u) << c.key;
    EXPECT_EQ(a.problems[0], c.problem);
    EXPECT_EQ(def.rules.velocity, 2) << "the good key stays";
    EXPECT_EQ(a.world.size(), 1u);
  }
}

TEST(PageWorld, AWorldThatDoesNotHoldTogetherIsTheClassicOne) {
  PageAddress a = ParseAddress("population=800&capacity=700");
  const WorldDef def = WorldOfAddress(a);
  ASSERT_EQ(a.problems.size(), 1u);
  EXPECT_EQ(a.problems[0], "population=800: population takes 1 to capacity (700) (the classic world instead)");
  EXPECT_TRUE(IsDefault(def));
  EXPECT_TRUE(a.world.empty());
}

// The page's fields and a world file's settings, a line each: blank lines
// skipped, the first refusal said, the whole checked last.
TEST(PageWorld, LinesOfSettings) {
  const struct {
    const char* lines;
    const char* refusal;  // none: taken
  } cases[] = {
      {"", nullptr},
      {"velocity=2\n\nmutation=0.1@50\n", nullptr},
      {"velocity=2\nvelocity", "'velocity': a setting takes the form NAME=VALUE or NAME=VALUE@TICK"},
      {"velocity=200\nmutation=2", "velocity=200: velocity takes a number from 0 to 100"},
      {"capacity=100\npopulation=150", "population=150: population takes 1 to capacity (100)"},
      {"strength_max=4@9\nstrength_min=4@9", "strength_min=4@9: strength_min and strength_max must differ"},
  };
  for (const auto& c : cases) {
    WorldDef def;
    const Result<> set = SetLines(def, c.lines);
    EXPECT_EQ(set.ok(), c.refusal == nullptr) << c.lines;
    if (!set) {
      EXPECT_EQ(set.failure().line, c.refusal);
      EXPECT_EQ(set.failure().status, Status::refused);
    }
  }
  WorldDef def;
  ASSERT_TRUE(SetLines(def, "velocity=2\n\nmutation=0.1@50\n").ok());
  WorldDef expected;
  expected.rules.velocity = 2;
  expected.changes = {WorldChange{50, Param::mutation, 0.1}};
  EXPECT_EQ(def, expected);
}

}  // namespace
}  // namespace quorblet
