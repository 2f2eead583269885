// How a run ended, in the words every program uses after "ended: ": the
// batch runner, the window, sweeps, the page and the Python module.
#pragma once

#include <cstdint>
#include <string>

#include "sim/outcome.h"

namespace quorblet {

// "full N", "out of memory N PLACE", "key N", "interrupted N" (when
// interrupted, whatever o says), or "ticks N" for a run that ran all its N
// ticks (End::None); tick is the tick the run ended in.
std::string EndWords(const Outcome& o, std::int64_t tick, bool interrupted = false);

}  // namespace quorblet
