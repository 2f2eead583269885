// The batch runner's single run: the world of the options for one seed, its
// samples as CSV on standard output, the dump, screenshot and recording
// asked for, a progress line, and how it ended on standard error.
#pragma once

#include <cstdint>

#include "batch/options.h"

namespace quorblet {

// Runs it; the exit status. progress: a progress line may be shown on
// standard error. *reached follows the tick the run has got to (for an end
// by memory running out outside the world's records).
int RunSingle(const char* program, const BatchOptions& o, bool progress, std::int32_t* reached);

// Takes the progress line off standard error, when one is shown.
void ClearProgress(bool progress);

}  // namespace quorblet
