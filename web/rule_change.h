// A parameter set beside one of the page's screens, as the World dialog's OK
// sets it: a rule changes the running world from its next tick on; a start
// value is checked and kept for the next New run. The one place both
// worlds of compare mode take their fields' values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sim/world.h"
#include "web/page_answer.h"
#include "words/result.h"

namespace quorblet {

struct RuleSet {
  AnswerKind kind = AnswerKind::quiet;  // quiet (changed, or the value it has), or pending (a start value)
  std::string text;                     // what a pending value waits for
  std::vector<WorldChange> changes;     // the changes added to the world (none when it held already)
};

// name=value into w (its run finished: ended, no tick to come), through
// ChangeAtNextTick. Refused in the definition's words (after "Not taken: "),
// or when the run has ended.
Result<RuleSet> SetAtNextTick(World& w, std::string_view name, std::string_view value, bool finished);

}  // namespace quorblet
