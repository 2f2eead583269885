// Seeds and lists of seeds as a user writes them: a seed is a whole number
// from 0 to the world's last seed (65535 for the classic generator, 2^64 - 1
// for Philox); a list is "A-B", "all" (the classic seeds), or a comma list of
// seeds and ranges ("1,7,100-200").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorblet {

inline constexpr int kLastSeed = 65535;
inline constexpr std::uint64_t kLastWideSeed = UINT64_MAX;
// The most seeds a list names: 2^24, a sweep of many days.
inline constexpr std::uint64_t kMostSeeds = std::uint64_t{1} << 24;

// What a seed takes, and what a seed list takes, as the messages say it:
// the classic generator's, and the wide ones of Philox.
inline constexpr std::string_view kSeedTakes = "a whole number from 0 to 65535";
inline constexpr std::string_view kSeedListTakes =
    "A-B, all, or a comma list of seeds and ranges from 0 to 65535 (as 1,7,100-200)";
inline constexpr std::string_view kWideSeedTakes = "a whole number from 0 to 18446744073709551615";
inline constexpr std::string_view kWideSeedListTakes =
    "A-B or a comma list of seeds and ranges from 0 to 18446744073709551615 (as 1,7,100-200), "
    "at most 16777216 seeds";

// A seed written in digits, at most last; nothing for other text or one out
// of range.
std::optional<std::uint64_t> ParseSeed(std::string_view text, std::uint64_t last = kLastSeed);
// A seed given as a number (a file's integer, Python's int).
std::optional<std::uint64_t> SeedOf(std::int64_t value, std::uint64_t last = kLastSeed);

// The seeds of the list in seed order, each once (overlapping ranges are
// merged), each at most last; nothing for text that is not such a list or
// names more than kMostSeeds. "all" is the classic seeds, 0 to 65535, and is
// no list of wider ones.
std::optional<std::vector<std::uint64_t>> ParseSeedList(std::string_view text, std::uint64_t last = kLastSeed);

// What a seed and a seed list of seeds up to last take, as the messages
// say it.
std::string_view SeedTakesUpTo(std::uint64_t last);
std::string_view SeedListTakesUpTo(std::uint64_t last);

}  // namespace quorblet
