// The World dialog in a watched run: OK changes the rules from the next
// tick as the definition's changes would, New run starts the edited world,
// refusals keep the old values, and Save world writes a file that runs
// the watched run again.
#include "explore/world_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/said.h"
#include "run/world_file.h"
#include "watch_fixture.h"

namespace quorblet {
namespace {

using testing::DumpOf;
using testing::Join;
using testing::ReferenceRun;
using testing::ScriptedWatch;
using testing::TabAndPress;
namespace panel = testing::panel;
namespace dialog = testing::world_dialog;

constexpr int kRight = 2;
constexpr std::uint64_t kSeed = 4242;

// The keys that open the World dialog from the run panel.
std::vector<int> OpenWorld() { return TabAndPress(panel::kWorld); }

WorldDef Defined(std::initializer_list<const char*> settings) {
  WorldDef d;
  for (const char* s : settings) EXPECT_EQ(Said(SetAssignment(d, s)), "") << s;
  return d;
}

TEST(WorldDialog, OkChangesTheRulesFromTheNextTick) {
  // At tick 100: velocity 2.5 and mating_exponent 2, OK (Enter), then the
  // panel again, closed with Escape.
  ScriptedWatch run(kSeed,
                    {{100, kRight, 500, 100,
                      Join({OpenWorld(),
                            dialog::Enter(dialog::Field(Param::velocity), "2.5"),
                            dialog::Enter(dialog::Field(Param::mating_exponent), "2"),
                            {13, 27}})}},
                    400);
  EXPECT_EQ(run.LastLine(), "ended: key 400");
  EXPECT_NE(run.err.find("changed at tick 101: velocity=2.5\nchanged at tick 101: mating_exponent=2\n"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(run.backend.custom()) << "the title names a custom world from OK on";
  const ReferenceRun ref(kSeed, 400, Defined({"velocity=2.5@101", "mating_exponent=2@101"}));
  EXPECT_TRUE(run.screen().pixel == ref.screen().pixel);
  EXPECT_EQ(DumpOf(*run.w), DumpOf(*ref.w));
  EXPECT_EQ(DefinitionOf(*run.w), DefinitionOf(*ref.w));
}

// A value out of range, not a number, or a start parameter with OK: the
// dialog stays, says so and gives the field its old value, so that the
// next OK changes only what was rightly edited.
TEST(WorldDialog, RefusedValuesKeepTheOldOnes) {
  for (const auto& [param, value] : {std::pair{Param::velocity, "500"},
                                     {Param::death_max, "x"},
                                     {Param::population, "300"},
                                     {Param::mutation_step, "1.5"}}) {
    SCOPED_TRACE(value);
    ScriptedWatch run(kSeed,
                      {{60, kRight, 500, 100,
                        Join({OpenWorld(),
                              dialog::Enter(dialog::Field(param), value),
                              {13},
                              dialog::Enter(dialog::Field(Param::spin_chance), "0.2"),
                              {13, 27}})}},
                      200);
    EXPECT_EQ(run.err.find("changed at"), run.err.find("changed at tick 61: spin_chance=0.2\n")) << run.err;
    EXPECT_EQ(run.err.find("changed at", run.err.find("changed at") + 1), std::string::npos) << run.err;
    EXPECT_EQ(DefinitionOf(*run.w), Defined({"spin_chance=0.2@61"}));
    const ReferenceRun ref(kSeed, 200, Defined({"spin_chance=0.2@61"}));
    EXPECT_TRUE(run.screen().pixel == ref.screen().pixel);
  }
}

// OK with more than one refusal says the first, in the fields' order (the
// seed, read last, after every parameter): the dialog then shows what it
// shows for that field alone, with every field as it was. Each refusal has
// its own words.
TEST(WorldDialog, TheFirstRefusalIsTheOneSaid) {
  const auto said = [](const std::vector<std::pair<int, const char*>>& fields) {
    std::vector<std::vector<int>> keys{OpenWorld()};
    for (const auto& [field, value] : fields) keys.push_back(dialog::Enter(field, value));
    keys.push_back({13, kCaptureKey});  // OK, then the dialog as it stays
    ScriptedWatch run(kSeed, {{60, kRight, 500, 100, Join(keys)}}, 100);
    EXPECT_EQ(run.backend.captures().size(), 1u);
    return run.backend.captures().empty() ? Screen{}.pixel : run.backend.captures()[0].pixel;
  };
  const auto velocity = said({{dialog::Field(Param::velocity), "500"}});
  const auto seed = said({{dialog::kSeed, "x"}});
  const auto world = said({{dialog::Field(Param::population), "800"}});
  EXPECT_TRUE(said({{dialog::kSeed, "x"}, {dialog::Field(Param::velocity), "500"}}) == velocity);
  EXPECT_FALSE(seed == velocity);
  EXPECT_FALSE(world == velocity);
  EXPECT_FALSE(world == seed);
}

// OK checks the edited rules with the world's later changes: a strength_min
// that meets the strength_max a change sets later is refused, the rules'
// fields get their old values, and the next OK changes only what it should.
TEST(WorldDialog, OkChecksTheRulesWithTheLaterChanges) {
  const WorldDef custom = Defined({"strength_max=5@100"});
  ScriptedWatch run(kSeed,
                    {{40, kRight, 500, 100,
                      Join({OpenWorld(),
                            dialog::Enter(dialog::Field(Param::strength_min), "5"),
                            {13},
                            dialog::Enter(dialog::Field(Param::spin_chance), "0.2"),
                            {13, 27}})}},
                    200, Pace::PerSecond(60), nullptr, false, custom);
  EXPECT_EQ(run.err.find("changed at"), run.err.find("changed at tick 41: spin_chance=0.2\n")) << run.err;
  EXPECT_EQ(run.err.find("changed at", run.err.find("changed at") + 1), std::string::npos) << run.err;
  EXPECT_EQ(DefinitionOf(*run.w), Defined({"strength_max=5@100", "spin_chance=0.2@41"}));
}

// Opened again before the next tick, the dialog shows the rules that tick
// will have: OK with nothing edited keeps the change made.
TEST(WorldDialog, OpenedAgainShowsTheChangeToCome) {
  ScriptedWatch run(
      kSeed,
      {{100, kRight, 500, 100,
        Join({OpenWorld(), dialog::Enter(dialog::Field(Param::velocity), "2.5"), {13}, OpenWorld(), {13, 27}})}},
      300);
  EXPECT_EQ(run.err.find("changed at"), run.err.find("changed at tick 101: velocity=2.5\n")) << run.err;
  EXPECT_EQ(run.err.find("changed at", run.err.find("changed at") + 1), std::string::npos) << run.err;
  EXPECT_EQ(DefinitionOf(*run.w), Defined({"velocity=2.5@101"}));
}

TEST(WorldDialog, NewRunStartsTheEditedWorldAndSeed) {
  ScriptedWatch run(
      kSeed,
      {{50, kRight, 500, 100,
        Join({OpenWorld(), dialog::Enter(dialog::kSeed, "7"), dialog::Enter(dialog::Field(Param::capacity), "900"),
              dialog::Enter(dialog::Field(Param::mating_exponent), "2"), TabAndPress(dialog::kNewRun)})}},
      300);
  EXPECT_EQ(run.LastLine(), "ended: key 300");
  EXPECT_NE(run.err.find("seed: 4242\nseed: 7\nworld: capacity=900 mating_exponent=2\n"), std::string::npos) << run.err;
  const ReferenceRun ref(7, 300, Defined({"capacity=900", "mating_exponent=2"}));
  EXPECT_TRUE(run.screen().pixel == ref.screen().pixel);
  EXPECT_EQ(DumpOf(*run.w), DumpOf(*ref.w));
  EXPECT_EQ(run.backend.seed(), 7);
}

// The generator has no field: New run keeps the run's, and a philox run's
// seed field takes a 64-bit seed.
TEST(WorldDialog, NewRunOfAPhiloxWorldKeepsItsGeneratorAndTakesWideSeeds) {
  const WorldDef philox = Defined({"generator=philox"});
  ScriptedWatch run(kSeed,
                    {{50, kRight, 500, 100,
                      Join({OpenWorld(), dialog::Enter(dialog::kSeed, "18446744073709551615"),
                            dialog::Enter(dialog::Field(Param::capacity), "900"), TabAndPress(dialog::kNewRun)})}},
                    300, Pace::PerSecond(60), nullptr, false, philox);
  EXPECT_EQ(run.LastLine(), "ended: key 300");
  EXPECT_NE(run.err.find("seed: 18446744073709551615\nworld: capacity=900 generator=philox\n"), std::string::npos)
      << run.err;
  const ReferenceRun ref(18446744073709551615u, 300, Defined({"capacity=900", "generator=philox"}));
  EXPECT_TRUE(run.screen().pixel == ref.screen().pixel);
  EXPECT_EQ(DumpOf(*run.w), DumpOf(*ref.w));
  EXPECT_EQ(run.backend.seed(), 18446744073709551615u);
}

TEST(WorldDialog, DefaultsFillTheClassicWorld) {
  WorldDef custom = Defined({"velocity=3", "mutation=0.2"});
  ScriptedWatch run(kSeed, {{40, kRight, 500, 100, Join({OpenWorld(), TabAndPress(dialog::kDefaults), {13, 27}})}}, 120,
                    Pace::PerSecond(60), nullptr, false, custom);
  EXPECT_NE(run.err.find("changed at tick 41: velocity=1\nchanged at tick 41: mutation=0\n"), std::string::npos)
      << run.err;
  const ReferenceRun ref(kSeed, 120, Defined({"velocity=3", "mutation=0.2", "velocity=1@41", "mutation=0@41"}));
  EXPECT_TRUE(run.screen().pixel == ref.screen().pixel);
}

// The saved world, with the change made in the window and the seed, runs
// the watched run again.
TEST(WorldDialog, SaveWorldWritesTheRunWithItsChangesAndSeed) {
  const std::string folder = std::filesystem::current_path();
  ScriptedWatch run(kSeed,
                    {{100, kRight, 500, 100,
                      Join({OpenWorld(),
                            dialog::Enter(dialog::Field(Param::death_max), "0.004"),
                            {13},
                            TabAndPress(panel::kSaveWorld),
                            {27}})}},
                    500, Pace::PerSecond(60), nullptr, false, Defined({"spin_chance=0.1"}));
  const std::string saved = folder + "/quorblet-4242-100.toml";
  EXPECT_NE(run.err.find("\nSaved world quorblet-4242-100.toml in " + folder + "\n"), std::string::npos) << run.err;
  WorldFile file;
  ASSERT_EQ(Said(ReadWorldFile(saved, &file)), "");
  std::filesystem::remove(saved);
  ASSERT_TRUE(file.seed);
  EXPECT_EQ(*file.seed, kSeed);
  EXPECT_EQ(file.world, Defined({"spin_chance=0.1", "death_max=0.004@101"}));
  const ReferenceRun again(*file.seed, 500, file.world);
  EXPECT_TRUE(run.screen().pixel == again.screen().pixel);
  EXPECT_EQ(DumpOf(*run.w), DumpOf(*again.w));
}

}  // namespace
}  // namespace quorblet
