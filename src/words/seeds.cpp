// Seeds and seed lists, read strictly.
#include "words/seeds.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace quorblet {

// Only digits get past the first check, so a sign, a space or empty text is refused, while leading
// zeros pass ("007" is 7). Digits too large for 64 bits come back from from_chars as an error, not
// as a wrapped value.
std::optional<std::uint64_t> ParseSeed(std::string_view text, std::uint64_t last) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  std::uint64_t value = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || value > last) return std::nullopt;
  return value;
}

// The sign is tested before the cast: -1 would become 2^64 - 1, which passes when last is
// kLastWideSeed.
std::optional<std::uint64_t> SeedOf(std::int64_t value, std::uint64_t last) {
  if (value < 0 || static_cast<std::uint64_t>(value) > last) return std::nullopt;
  return static_cast<std::uint64_t>(value);
}

std::optional<std::vector<std::uint64_t>> ParseSeedList(std::string_view text, std::uint64_t last) {
  std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
  if (text == "all") {
    if (last != kLastSeed) return std::nullopt;
    ranges.emplace_back(0, kLastSeed);
  } else {
    std::size_t at = 0;
    while (true) {
      const std::size_t comma = text.find(',', at);
      // An empty item, as in "1,,2" or after a trailing comma, reaches ParseSeed as empty text and
      // refuses the whole list.
      const std::string_view item = text.substr(at, comma == std::string_view::npos ? comma : comma - at);
      const std::size_t dash = item.find('-');
      const auto first = ParseSeed(item.substr(0, dash), last);
      const auto final = dash == std::string_view::npos ? first : ParseSeed(item.substr(dash + 1), last);
      // The difference is one less than the count, so exactly kMostSeeds still pass; adding one
      // first would wrap to 0 for the range 0 to 2^64 - 1.
      if (!first || !final || *first > *final || *final - *first >= kMostSeeds) return std::nullopt;
      ranges.emplace_back(*first, *final);
      if (comma == std::string_view::npos) break;
      at = comma + 1;
    }
  }
  // Merged in seed order: each range from past the last seed taken.
  std::sort(ranges.begin(), ranges.end());
  std::vector<std::uint64_t> seeds;
  for (const auto& [first, final] : ranges) {
    std::uint64_t s = seeds.empty() || first > seeds.back() ? first : seeds.back() + 1;
    // A range already covered must be skipped before the next line, where final - s would wrap.
    // With "1-5,3-8" the second range starts at 6; with "1-5,2-4" it adds nothing.
    if (!seeds.empty() && seeds.back() >= final) continue;
    if (seeds.size() + (final - s) >= kMostSeeds) return std::nullopt;
    // The end is tested after the push, because with final at 2^64 - 1 a test of s <= final would
    // never fail.
    for (;; ++s) {
      seeds.push_back(s);
      if (s == final) break;
    }
  }
  return seeds;
}

std::string_view SeedTakesUpTo(std::uint64_t last) { return last == kLastSeed ? kSeedTakes : kWideSeedTakes; }

std::string_view SeedListTakesUpTo(std::uint64_t last) {
  return last == kLastSeed ? kSeedListTakes : kWideSeedListTakes;
}

}  // namespace quorblet
