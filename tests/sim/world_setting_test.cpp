// A setting read into a checked value, and each parameter held where the
// world reads it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sim/world_def.h"

namespace quorblet {
namespace {

// Every front door's forms read to the same checked value, or refused with
// the one line.
TEST(WorldSetting, ReadIntoACheckedValue) {
  // The rows also fix which fault is reported when a setting has several. An unknown name comes
  // first: "velocty=2@x" is refused for its name though its tick is bad too. A bad tick comes
  // before a bad value: "velocity=fast@x" is refused for the tick, and only "velocity=fast@5" for
  // the value. A third member of 0 in an expected Setting goes with text that has no @TICK.
  const struct {
    const char* assignment;
    std::optional<Setting> setting;  // nothing: refused with the line
    // Left empty and not compared where the setting is accepted. A value that reads as a number is
    // written back in plain decimal, so 1e3 shows as 1000, while one that does not, such as fast,
    // is echoed as typed.
    const char* refusal;
  } cases[] = {
      {"velocity=2", Setting{Param::velocity, 2, 0}, ""},
      {"velocity=2.5@300", Setting{Param::velocity, 2.5, 300}, ""},
      {"velocity=1e1@1e3", Setting{Param::velocity, 10, 1000}, ""},
      {"when_full=lose", Setting{Param::when_full, 1, 0}, ""},
      {"when_full=0@5", Setting{Param::when_full, 0, 5}, ""},
      {"generator=philox", Setting{Param::generator, 1, 0}, ""},
      {"population=300", Setting{Param::population, 300, 0}, ""},
      {"velocity=1e3", std::nullopt, "velocity=1000: velocity takes a number from 0 to 100"},
      {"velocity=2@x", std::nullopt, "velocity=2@x: a change takes a whole tick from 1 to 2147483647"},
      {"velocity=fast@x", std::nullopt, "velocity=fast@x: a change takes a whole tick from 1 to 2147483647"},
      {"velocity=fast@5", std::nullopt, "velocity=fast@5: velocity takes a number from 0 to 100"},
      {"velocty=2@5", std::nullopt, "velocty=2@5: unknown world parameter 'velocty' (did you mean velocity?)"},
      {"velocty=2@x", std::nullopt, "velocty=2@x: unknown world parameter 'velocty' (did you mean velocity?)"},
      {"mature=2@5", std::nullopt, "mature=2@5: mature shapes only the start and cannot change at a tick"},
      {"=2", std::nullopt, "'=2': a setting takes the form NAME=VALUE or NAME=VALUE@TICK"},
      {"velocity", std::nullopt, "'velocity': a setting takes the form NAME=VALUE or NAME=VALUE@TICK"},
  };
  for (const auto& c : cases) {
    const Result<Setting> read = ReadSetting(c.assignment);
    // An ASSERT, as the branches below rely on both sides agreeing: past it, a successful read
    // means that c.setting holds a value to dereference.
    ASSERT_EQ(read.ok(), c.setting.has_value()) << c.assignment;
    if (read) {
      EXPECT_EQ(*read, *c.setting) << c.assignment;
    } else {
      EXPECT_EQ(read.failure().line, c.refusal);
      EXPECT_EQ(read.failure().status, Status::refused);
    }
  }
}

// The name and value given apart, or the value a number already.
TEST(WorldSetting, TheOtherFormsReadAlike) {
  // Here the tick is still part of the value's text. The forms below take it as a number of its
  // own.
  EXPECT_EQ(*ReadSettingAt("mutation", "0.1@50"), (Setting{Param::mutation, 0.1, 50}));
  EXPECT_EQ(ReadSettingAt("", "2").failure().line, "'=2': a setting takes the form NAME=VALUE or NAME=VALUE@TICK");
  EXPECT_EQ(*ReadSetting("mutation", "0.1", 50), (Setting{Param::mutation, 0.1, 50}));
  // The line is put together from the separate parts, tick included, so it reads as if the setting
  // had been typed whole.
  EXPECT_EQ(ReadSetting("velocty", "2", 50).failure().line,
            "velocty=2@50: unknown world parameter 'velocty' (did you mean velocity?)");
  EXPECT_EQ(*CheckSetting(Param::mutation_step, 3, 7), (Setting{Param::mutation_step, 3, 7}));
  // 2.5 lies within 1 to 9 and is refused for not being whole. With no tick passed, the line shows
  // no @.
  EXPECT_EQ(CheckSetting(Param::mutation_step, 2.5).failure().line,
            "mutation_step=2.5: mutation_step takes a whole number from 1 to 9");
  EXPECT_EQ(CheckSetting(Param::velocity, 2, -1).failure().line,
            "velocity=2@-1: a change takes a whole tick from 1 to 2147483647");
}

// A setting at the start sets the field the world reads; one at a tick is
// a change, and Put of a rule leaves the start alone.
TEST(WorldSetting, EachParameterIsHeldInItsField) {
  using Field = double (*)(const WorldDef&);
  // A rule's value here must differ from its default, or the comparison with WorldRules{} below
  // could not tell that Put had stored it.
  const struct {
    Param param;
    double value;
    // Reads the member directly rather than through Get, so a parameter wired to the wrong field
    // shows even if Put and Get agree with each other. Whole numbers and enums are cast to double
    // so that one function type serves every row.
    Field field;
  } cases[] = {
      {Param::population, 123, [](const WorldDef& d) { return double(d.population); }},
      {Param::capacity, 4567, [](const WorldDef& d) { return double(d.capacity); }},
      {Param::seed_strengths, 7, [](const WorldDef& d) { return double(d.seed_strengths); }},
      {Param::seed_ages, 999, [](const WorldDef& d) { return double(d.seed_ages); }},
      {Param::when_full, 1, [](const WorldDef& d) { return double(d.rules.when_full); }},
      {Param::crowding, 0.25, [](const WorldDef& d) { return d.rules.crowding; }},
      {Param::mature, 11, [](const WorldDef& d) { return double(d.mature); }},
      {Param::old, 12, [](const WorldDef& d) { return double(d.old); }},
      {Param::dead, 13, [](const WorldDef& d) { return double(d.dead); }},
      {Param::pregnancy, 14, [](const WorldDef& d) { return double(d.pregnancy); }},
      {Param::spin_chance, 0.5, [](const WorldDef& d) { return d.rules.spin_chance; }},
      {Param::velocity, 2.5, [](const WorldDef& d) { return d.rules.velocity; }},
      {Param::mating_distance, 20, [](const WorldDef& d) { return d.rules.mating_distance; }},
      {Param::mating_exponent, 3, [](const WorldDef& d) { return d.rules.mating_exponent; }},
      {Param::death_max, 0.5, [](const WorldDef& d) { return d.rules.death_max; }},
      {Param::death_min, 0.25, [](const WorldDef& d) { return d.rules.death_min; }},
      {Param::strength_min, -3, [](const WorldDef& d) { return d.rules.strength_min; }},
      {Param::strength_max, 30, [](const WorldDef& d) { return d.rules.strength_max; }},
      {Param::mutation, 0.125, [](const WorldDef& d) { return d.rules.mutation; }},
      {Param::mutation_step, 4, [](const WorldDef& d) { return double(d.rules.mutation_step); }},
      {Param::generator, 1, [](const WorldDef& d) { return double(d.generator); }},
  };
  // A parameter added without a row here stops the test.
  ASSERT_EQ(std::size(cases), static_cast<std::size_t>(kAllParams));
  for (const auto& c : cases) {
    const std::string name(Info(c.param).name);
    const Result<Setting> s = CheckSetting(c.param, c.value);
    ASSERT_TRUE(s.ok()) << name;
    WorldDef def;
    Apply(def, *s);
    EXPECT_EQ(c.field(def), c.value) << name;
    EXPECT_EQ(Get(def, c.param), c.value) << name;
    // Nothing else moved.
    WorldDef back = def;
    // With this one parameter back at its default (population from 123 to 200, say), the
    // definition is the default again only if Apply touched no other field and added no change.
    Put(back, c.param, Get(WorldDef{}, c.param));
    EXPECT_TRUE(IsDefault(back)) << name;
    // The rules alone: a rule's value there, a start parameter's not at all.
    WorldRules rules;
    Put(rules, c.param, c.value);
    // For crowding, a rule, the rules must now differ from the default; for population, a start
    // parameter, they must still equal it.
    EXPECT_EQ(rules == WorldRules{}, !Info(c.param).rule) << name;
    // Only rules go on to the tick check, since a start parameter is refused at a tick and would
    // leave no Setting to apply.
    if (Info(c.param).rule) {
      EXPECT_EQ(Get(rules, c.param), c.value) << name;
      WorldDef changed;
      Apply(changed, *CheckSetting(c.param, c.value, 40));
      EXPECT_EQ(changed.changes, (std::vector<WorldChange>{{40, c.param, c.value}})) << name;
    }
  }
}

}  // namespace
}  // namespace quorblet
