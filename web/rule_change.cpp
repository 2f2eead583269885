// A rule changed at the next tick, or a start value kept for New run.
#include "web/rule_change.h"

#include <utility>

#include "sim/rule_change.h"
#include "sim/world_def.h"

namespace quorblet {

Result<RuleSet> SetAtNextTick(World& w, std::string_view name, std::string_view value, bool finished) {
  WorldDef checked;
  if (Result<> set = Set(checked, name, value); !set) return Refused("Not taken: " + set.failure().line);
  const Param param = *FindParam(name);
  const ParamInfo& info = Info(param);
  const double v = Get(checked, param);
  RuleSet set;
  if (!info.rule) {
    if (v == Get(w.def, param)) return set;
    set.kind = AnswerKind::pending;
    set.text = std::string(info.name) + " shapes only the start: it takes effect with New run";
    return set;
  }
  // Set already (the field's Enter and then its change event): nothing to do.
  if (v == NextTickValue(w, param)) return set;
  if (finished) return Refused("The run has ended: Run again or New run");
  Result<std::vector<WorldChange>> made = ChangeAtNextTick(w, {{param, v}});
  if (!made) return Refused("Not taken: " + made.failure().line);
  set.changes = std::move(*made);
  return set;
}

}  // namespace quorblet
