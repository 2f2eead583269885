// Rules changed from the next tick on, checked as a whole first.
#include "sim/rule_change.h"

namespace quorblet {

// Changes for later ticks are passed over, as they don't hold yet in the next one.
double NextTickValue(const World& w, Param p) {
  const std::int32_t next = w.time + 1;
  for (const WorldChange& c : w.changes) {
    if (c.tick == next && c.param == p) return c.value;
  }
  return Get(w.rules, p);
}

WorldRules NextTickRules(const World& w) {
  WorldRules rules = w.rules;
  for (const WorldChange& c : w.changes) {
    if (c.tick == w.time + 1) Put(rules, c.param, c.value);
  }
  return rules;
}

Result<std::vector<WorldChange>> ChangeAtNextTick(World& w, const std::vector<RuleValue>& values) {
  std::vector<WorldChange> made;
  // The changes are tried on this definition first, so a refusal leaves the world untouched.
  WorldDef whole = DefinitionOf(w);
  for (const RuleValue& v : values) {
    if (!Info(v.param).rule) return Refused(std::string(Info(v.param).name) + " shapes only the start");
    // Compared with the next tick's value, not today's: with 8 in force and 9 already set for the
    // next tick, asking for 8 is still a change.
    if (v.value == NextTickValue(w, v.param)) continue;
    made.push_back({w.time + 1, v.param, v.value});
    InsertChange(whole.changes, made.back());
  }
  if (made.empty()) return made;
  if (Result<> checked = CheckWorld(whole); !checked) return checked.failure();
  for (const WorldChange& c : made) AddChange(w, c);
  return made;
}

}  // namespace quorblet
