// Rules changed on a running world from its next tick on: what is taken,
// what is nothing to do, what is refused with nothing taken, and the lines
// that say a change.
#include "sim/rule_change.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/said.h"
#include "sim/end_words.h"
#include "sim/seam.h"

namespace quorblet {
namespace {

WorldDef Defined(std::initializer_list<const char*> settings) {
  WorldDef d;
  for (const char* s : settings) EXPECT_EQ(Said(SetAssignment(d, s)), "") << s;
  return d;
}

// A world at tick 50 of a definition.
struct AtFifty {
  explicit AtFifty(const WorldDef& def) : w(def, 7) {
    EXPECT_TRUE(Seed(w).running());
    while (w.time < 50) Tick(w, seam);
  }
  NoSeam seam;
  World w;
};

TEST(RuleChange, AtTheNextTick) {
  struct Case {
    const char* what;
    std::vector<const char*> world;       // the definition
    std::vector<RuleValue> before;        // set first (taken)
    std::vector<RuleValue> values;        // then these
    std::vector<WorldChange> made;        // what the second gives
    std::vector<const char*> definition;  // the world's definition after
    std::string refusal;                  // or why nothing was taken
  };
  const std::vector<Case> cases = {
      {"the rule as it is", {}, {}, {{Param::velocity, 1}}, {}, {}, ""},
      {"two rules",
       {},
       {},
       {{Param::velocity, 2.5}, {Param::spin_chance, 0.2}},
       {{51, Param::velocity, 2.5}, {51, Param::spin_chance, 0.2}},
       {"velocity=2.5@51", "spin_chance=0.2@51"},
       ""},
      {"set already for the next tick",
       {},
       {{Param::velocity, 2.5}},
       {{Param::velocity, 2.5}},
       {},
       {"velocity=2.5@51"},
       ""},
      {"set back before the next tick",
       {},
       {{Param::velocity, 2.5}},
       {{Param::velocity, 1}},
       {{51, Param::velocity, 1}},
       {"velocity=1@51"},
       ""},
      {"a change the definition makes at the next tick",
       {"velocity=3@51"},
       {},
       {{Param::velocity, 3}},
       {},
       {"velocity=3@51"},
       ""},
      {"a start parameter",
       {},
       {},
       {{Param::spin_chance, 0.2}, {Param::capacity, 900}},
       {},
       {},
       "capacity shapes only the start"},
      {"clashes with a later change",
       {"strength_max=5@100"},
       {},
       {{Param::spin_chance, 0.2}, {Param::strength_min, 5}},
       {},
       {"strength_max=5@100"},
       "strength_min=5@100: strength_min and strength_max must differ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorldDef def;
    for (const char* s : c.world) EXPECT_EQ(Said(SetAssignment(def, s)), "") << s;
    AtFifty run(def);
    ASSERT_TRUE(ChangeAtNextTick(run.w, c.before).ok());
    const Result<std::vector<WorldChange>> made = ChangeAtNextTick(run.w, c.values);
    if (!c.refusal.empty()) {
      ASSERT_FALSE(made.ok());
      EXPECT_EQ(made.failure().line, c.refusal);
      EXPECT_EQ(made.failure().status, Status::refused);
    } else {
      ASSERT_TRUE(made.ok()) << made.failure().line;
      EXPECT_EQ(*made, c.made);
    }
    WorldDef expected;
    for (const char* s : c.definition) EXPECT_EQ(Said(SetAssignment(expected, s)), "") << s;
    EXPECT_EQ(DefinitionOf(run.w), expected);
  }
}

// The rules the next tick has: the changes made for it in, those after not.
TEST(RuleChange, NextTickRules) {
  AtFifty run(Defined({"velocity=3@51", "spin_chance=0.3@52"}));
  const WorldRules next = NextTickRules(run.w);
  EXPECT_EQ(next.velocity, 3);
  EXPECT_EQ(next.spin_chance, run.w.rules.spin_chance);
  EXPECT_EQ(NextTickValue(run.w, Param::velocity), 3);
  EXPECT_EQ(NextTickValue(run.w, Param::spin_chance), run.w.rules.spin_chance);
}

TEST(RuleChange, Lines) {
  const WorldChange c{51, Param::when_full, 1};
  EXPECT_EQ(ChangedLine(c), "changed at tick 51: when_full=lose");
  EXPECT_EQ(ChangeLine(c, 50), "changes at tick 51: when_full=lose");
  EXPECT_EQ(ChangeLine(c, 51), "changed at tick 51: when_full=lose");
  EXPECT_EQ(ChangedLine({400, Param::mating_exponent, 2.5}), "changed at tick 400: mating_exponent=2.5");
  EXPECT_EQ(StatusEndLine(1), "ended: status 1");
}

}  // namespace
}  // namespace quorblet
