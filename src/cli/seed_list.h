// Lists of seeds as a sweep is given them: "A-B", "all", or a comma list of
// seeds and ranges ("1,7,100-200").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorblet::cli {

inline constexpr int kLastSeed = 65535;

// The seeds of the list in seed order, each once (overlapping ranges are
// merged); nothing for text that is not such a list.
std::optional<std::vector<std::uint16_t>> ParseSeedList(const std::string& text);

// A whole number written in decimal digits only, within [low, high].
std::optional<std::int64_t> ParseWhole(const std::string& text, std::int64_t low, std::int64_t high);

}  // namespace quorblet::cli
