// The "changed at tick" lines of rules a watcher changed on a running world
// (the World dialog's OK, the page's parameter fields), on standard error.
#pragma once

#include <vector>

#include "sim/world_def.h"

namespace quorblet {

void SayChanges(const std::vector<WorldChange>& changes);

}  // namespace quorblet
