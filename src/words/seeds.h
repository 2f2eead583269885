// Seeds and lists of seeds as a user writes them: a seed is a whole number
// from 0 to 65535; a list is "A-B", "all", or a comma list of seeds and
// ranges ("1,7,100-200").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorblet {

inline constexpr int kLastSeed = 65535;

// What a seed takes, and what a seed list takes, as the messages say it.
inline constexpr std::string_view kSeedTakes = "a whole number from 0 to 65535";
inline constexpr std::string_view kSeedListTakes =
    "A-B, all, or a comma list of seeds and ranges from 0 to 65535 (as 1,7,100-200)";

// A seed written in digits; nothing for other text or one out of range.
std::optional<std::uint16_t> ParseSeed(std::string_view text);
// A seed given as a number (a file's integer, Python's int).
std::optional<std::uint16_t> SeedOf(std::int64_t value);

// The seeds of the list in seed order, each once (overlapping ranges are
// merged); nothing for text that is not such a list.
std::optional<std::vector<std::uint16_t>> ParseSeedList(std::string_view text);

}  // namespace quorblet
