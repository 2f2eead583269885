// The world definition's one set of checks and messages, its numbers in
// their shortest exact form, and its changes at a tick.
#include "sim/world_def.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/said.h"
#include "words/quote.h"

namespace quorblet {
namespace {

TEST(WorldDef, DefaultsAreTheClassicWorld) {
  const WorldDef d;
  EXPECT_TRUE(IsDefault(d));
  EXPECT_EQ(Describe(d), "");
  EXPECT_EQ(d.population, 200);
  EXPECT_EQ(d.capacity, 700);
  EXPECT_EQ(d.rules.death_max, 0.001);
  EXPECT_EQ(Said(CheckWorld(d)), "");
}

// Every bad setting is refused with one line naming the parameter, the
// value and what it takes, and leaves the definition as it was.
TEST(WorldDef, BadSettingsAreRefusedWithOneLineAndChangeNothing) {
  const struct {
    const char* setting;
    const char* message;
  } cases[] = {
      {"mating_distanse=3",
       "mating_distanse=3: unknown world parameter 'mating_distanse' (did you mean mating_distance?)"},
      {"exponent=3", "exponent=3: unknown world parameter 'exponent' (did you mean mating_exponent?)"},
      {"zzzzzz=3", "zzzzzz=3: unknown world parameter 'zzzzzz'"},
      {"velocity=200", "velocity=200: velocity takes a number from 0 to 100"},
      {"velocity=fast", "velocity=fast: velocity takes a number from 0 to 100"},
      {"velocity=nan", "velocity=nan: velocity takes a number from 0 to 100"},
      {"velocity=0x10", "velocity=0x10: velocity takes a number from 0 to 100"},
      {"velocity= 1", "velocity= 1: velocity takes a number from 0 to 100"},
      {"death_max=-0.5", "death_max=-0.5: death_max takes a number from 0 to 1"},
      {"mutation_step=1.5", "mutation_step=1.5: mutation_step takes a whole number from 1 to 9"},
      {"capacity=40000", "capacity=40000: capacity takes a whole number from 1 to 32767"},
      {"population=0", "population=0: population takes a whole number from 1 to 32767"},
      {"population=300@50", "population=300@50: population shapes only the start and cannot change at a tick"},
      {"velocity=2@0", "velocity=2@0: a change takes a whole tick from 1 to 2147483647"},
      {"velocity=2@1.5", "velocity=2@1.5: a change takes a whole tick from 1 to 2147483647"},
      {"velocity=2@x", "velocity=2@x: a change takes a whole tick from 1 to 2147483647"},
      {"velocity", "'velocity': a setting takes the form NAME=VALUE or NAME=VALUE@TICK"},
      {"velocity=\n2", "velocity=\\n2: velocity takes a number from 0 to 100"},
      {"generator=mt19937", "generator=mt19937: generator takes classic or philox"},
      {"generator=Philox", "generator=Philox: generator takes classic or philox"},
      {"generator=philox@100", "generator=philox@100: generator shapes only the start and cannot change at a tick"},
      {"generatr=philox", "generatr=philox: unknown world parameter 'generatr' (did you mean generator?)"},
      {"when_full=stop", "when_full=stop: when_full takes end or lose"},
      {"when_full=2", "when_full=2: when_full takes end or lose"},
      {"when_full=0.5", "when_full=0.5: when_full takes end or lose"},
      {"when_full=Lose", "when_full=Lose: when_full takes end or lose"},
      {"crowding=1.5", "crowding=1.5: crowding takes a number from 0 to 1"},
  };
  for (const auto& c : cases) {
    WorldDef d;
    EXPECT_EQ(Said(SetAssignment(d, c.setting)), c.message) << c.setting;
    EXPECT_TRUE(IsDefault(d)) << c.setting;
  }
  // A huge value is cut in the line, with its length.
  WorldDef d;
  EXPECT_EQ(Said(SetAssignment(d, "velocity=" + std::string(10'000'000, '1'))),
            "velocity=" + std::string(kShownBytes, '1') + "...(10000000 bytes): velocity takes a number from 0 to 100");
}

// The whole-world checks come once every setting is in, whatever the order.
TEST(WorldDef, WholeWorldChecksAreMadeOnceAllIsSet) {
  WorldDef d;
  ASSERT_EQ(Said(SetAssignment(d, "population=1000")), "");
  EXPECT_EQ(Said(CheckWorld(d)), "population=1000: population takes 1 to capacity (700)");
  ASSERT_EQ(Said(SetAssignment(d, "capacity=3000")), "");
  EXPECT_EQ(Said(CheckWorld(d)), "");

  WorldDef flipped;  // the selection line reversed, set one end at a time
  ASSERT_EQ(Said(SetAssignment(flipped, "strength_min=9")), "");
  EXPECT_EQ(Said(CheckWorld(flipped)), "strength_min=9: strength_min and strength_max must differ");
  ASSERT_EQ(Said(SetAssignment(flipped, "strength_max=0")), "");
  EXPECT_EQ(Said(CheckWorld(flipped)), "");
  ASSERT_EQ(Said(SetAssignment(flipped, "strength_max=4@100")), "");
  ASSERT_EQ(Said(SetAssignment(flipped, "strength_min=4@100")), "");
  EXPECT_EQ(Said(CheckWorld(flipped)), "strength_min=4@100: strength_min and strength_max must differ");
}

TEST(WorldDef, ChangesAreKeptByTickAndInTheParametersOrder) {
  WorldDef d;
  for (const char* s :
       {"velocity=2@500", "death_max=0.002@100", "spin_chance=0.1@500", "velocity=3@500", "mutation=0.01@100"}) {
    ASSERT_EQ(Said(SetAssignment(d, s)), "") << s;
  }
  EXPECT_EQ(Describe(d), "death_max=0.002@100 mutation=0.01@100 spin_chance=0.1@500 velocity=3@500");
  EXPECT_FALSE(IsDefault(d));
}

// A parameter of named values takes a name (or its place, as a number's
// front doors give it) and is written back by name.
TEST(WorldDef, NamedValuesAreTakenByNameAndWrittenByName) {
  const struct {
    const char* setting;
    double held;
    const char* described;
  } cases[] = {
      {"when_full=lose", 1, "when_full=lose"},
      {"when_full=1", 1, "when_full=lose"},
      {"when_full=end", 0, ""},
      {"when_full=0", 0, ""},
      {"when_full=lose@300", 0, "when_full=lose@300"},
  };
  for (const auto& c : cases) {
    WorldDef d;
    ASSERT_EQ(Said(SetAssignment(d, c.setting)), "") << c.setting;
    EXPECT_EQ(Get(d, Param::when_full), c.held) << c.setting;
    EXPECT_EQ(Describe(d), c.described) << c.setting;
  }
  EXPECT_EQ(SettingText(Param::when_full, 1), "lose");
  EXPECT_EQ(SettingText(Param::crowding, 1), "1");
}

// The settling parameters are in the full listings only when a world uses
// them, so that every other world's files stay as they were.
TEST(WorldDef, SettlingIsListedOnlyWhenUsed) {
  WorldDef d;
  EXPECT_FALSE(Listed(d, Param::when_full));
  EXPECT_FALSE(Listed(d, Param::crowding));
  EXPECT_TRUE(Listed(d, Param::mutation));
  ASSERT_EQ(Said(SetAssignment(d, "crowding=0.1@50")), "");
  EXPECT_TRUE(Listed(d, Param::crowding));
  EXPECT_FALSE(Listed(d, Param::when_full));
  ASSERT_EQ(Said(SetAssignment(d, "when_full=lose")), "");
  EXPECT_TRUE(Listed(d, Param::when_full));
}

TEST(WorldDef, NumbersInTheirShortestExactDecimal) {
  for (const double v :
       {0.0, 1.0, 12.0, 200.0, 32767.0, 0.05, 0.001, 0.0005, 0.0015, 1e-5, -100.0, 0.1 + 0.2, 1.0 / 3.0, 1e-9, 5e20}) {
    const std::string text = FormatNumber(v);
    EXPECT_EQ(ParseNumber(text), v) << text;
  }
  EXPECT_EQ(FormatNumber(0.0005), "0.0005");
  EXPECT_EQ(FormatNumber(200), "200");
  EXPECT_EQ(FormatNumber(1e-5), "0.00001");
  EXPECT_EQ(FormatNumber(-0.0), "0");
  EXPECT_EQ(ParseNumber("1e-3"), 0.001);
  for (const char* bad : {"", "inf", "nan", "1,5", "0x1p3", " 1", "1 ", "--1", "e"}) {
    EXPECT_FALSE(ParseNumber(bad)) << bad;
  }
}

// The generator is a start parameter of named values: set by its name, a
// setting and a world note only when it is not the classic one, and never
// by a number (a file's or Python's).
TEST(WorldDef, TheGeneratorIsNamedAndShownOnlyWhenNotClassic) {
  WorldDef d;
  EXPECT_EQ(Said(SetAssignment(d, "generator=classic")), "");
  EXPECT_TRUE(IsDefault(d));
  EXPECT_EQ(LastSeed(d), 65535u);
  EXPECT_EQ(SeedTakes(d), "a whole number from 0 to 65535");
  EXPECT_EQ(Said(SetAssignment(d, "generator=philox")), "");
  EXPECT_EQ(d.generator, GeneratorKind::philox);
  EXPECT_FALSE(IsDefault(d));
  EXPECT_EQ(Describe(d), "generator=philox");
  EXPECT_EQ(LastSeed(d), 18446744073709551615u);
  EXPECT_EQ(SeedTakes(d), "a whole number from 0 to 18446744073709551615");
  ASSERT_EQ(Said(SetAssignment(d, "velocity=2")), "");
  ASSERT_EQ(Said(SetAssignment(d, "mutation=0.1@50")), "");
  EXPECT_EQ(Describe(d), "velocity=2 generator=philox mutation=0.1@50");
  // As every parameter of named values, it also takes its place among them
  // (a grid's column holds that).
  EXPECT_EQ(Said(SetValue(d, Param::generator, 0)), "");
  EXPECT_EQ(d.generator, GeneratorKind::classic);
  EXPECT_EQ(Said(SetValue(d, Param::generator, 1)), "");
  EXPECT_EQ(d.generator, GeneratorKind::philox);
  EXPECT_EQ(Said(SetValue(d, Param::generator, 2)), "generator=2: generator takes classic or philox");
}

TEST(WorldDef, EveryParameterByNameWithItsRange) {
  for (int i = 0; i < kParams; ++i) {
    const ParamInfo& info = Info(static_cast<Param>(i));
    ASSERT_EQ(FindParam(info.name), info.param);
    WorldDef d;
    // The default lies in the range; the ends are taken, past them not.
    EXPECT_EQ(Said(SetValue(d, info.param, Get(WorldDef{}, info.param))), "") << info.name;
    EXPECT_EQ(Said(SetValue(d, info.param, info.high)), "") << info.name;
    EXPECT_NE(Said(SetValue(d, info.param, info.high + 1)), "") << info.name;
    EXPECT_NE(Said(SetValue(d, info.param, info.low - 1)), "") << info.name;
    EXPECT_EQ(Get(d, info.param), info.high) << info.name;
  }
}

}  // namespace
}  // namespace quorblet
