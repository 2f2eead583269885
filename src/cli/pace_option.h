// --pace P for the programs that show a run in a window: paused, a number of
// ticks a second, or max (flat out).
#pragma once

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "words/pace.h"

namespace quorblet::cli {

// The highest rate --pace takes, in ticks a second.
inline constexpr int kMostTicksPerSecond = 1000000;

// --pace P.
CLI::Option* AddPace(CLI::App& app, std::optional<Pace>& pace);

}  // namespace quorblet::cli
