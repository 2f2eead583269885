// The line a run says on standard error in the tick its world dies out, as
// the window's run and the batch runner's single run both say it.
#pragma once

#include <cstdint>

namespace quorblet {

// "died out at tick T" on standard error, flushed at once.
void SayDiedOut(std::int64_t tick);

}  // namespace quorblet
