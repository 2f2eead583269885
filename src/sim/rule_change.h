// A rule changed on a running world from its next tick on, as a watcher
// sets it (the World dialog's OK, the page's parameter fields): the one way
// both do it, with the whole definition, every change so far and the new
// ones, checked before anything is taken. Text only: the callers print the
// "changed at tick" lines (ChangedLine, end_words.h).
#pragma once

#include <vector>

#include "sim/world.h"
#include "words/result.h"

namespace quorblet {

// A rule parameter's value as the watcher set it.
struct RuleValue {
  Param param = Param::spin_chance;
  double value = 0.0;
};

// The value p has in the world's next tick: a change already made for that
// tick, else the rule in force now.
double NextTickValue(const World& w, Param p);
// Every rule as the next tick will have it.
WorldRules NextTickRules(const World& w);

// Each value that differs from its NextTickValue becomes a change at the
// next tick (a change made for that tick before is replaced). Nothing is
// taken when one names a start parameter or the whole definition with them
// fails its checks: the refusal says why. Gives the changes made, in the
// order given (none when every value holds already).
Result<std::vector<WorldChange>> ChangeAtNextTick(World& w, const std::vector<RuleValue>& values);

}  // namespace quorblet
