// Seed lists and whole numbers, read strictly: no signs, spaces or
// exponents, nothing guessed.
#include "cli/seed_list.h"

#include <charconv>
#include <vector>

namespace quorblet::cli {

// Reads whole numbers and seed lists strictly, giving nothing at the first flaw. ParseWhole
// accepts digits alone, checks for overflow and then the limits; ParseSeedList uses it for both
// ends of every range.
std::optional<std::int64_t> ParseWhole(const std::string& text, std::int64_t low, std::int64_t high) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  std::int64_t value = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::optional<std::vector<std::uint16_t>> ParseSeedList(const std::string& text) {
  // One mark per seed drops duplicates and sorts the result: "7,1-3,2" gives 1, 2, 3, 7.
  std::vector<bool> chosen(kLastSeed + 1, false);
  if (text == "all") {
    chosen.assign(kLastSeed + 1, true);
  } else {
    std::size_t at = 0;
    while (true) {
      const std::size_t comma = text.find(',', at);
      const std::string item = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
      const std::size_t dash = item.find('-');
      const auto first = ParseWhole(item.substr(0, dash), 0, kLastSeed);
      // A single seed is a range of one. Empty items, as in "1,,3", and a second dash, as in
      // "1-2-3", fail in ParseWhole.
      const auto last = dash == std::string::npos ? first : ParseWhole(item.substr(dash + 1), 0, kLastSeed);
      if (!first || !last || *first > *last) return std::nullopt;
      for (std::int64_t s = *first; s <= *last; ++s) chosen[s] = true;
      if (comma == std::string::npos) break;
      at = comma + 1;
    }
  }
  std::vector<std::uint16_t> seeds;
  for (int s = 0; s <= kLastSeed; ++s) {
    if (chosen[s]) seeds.push_back(static_cast<std::uint16_t>(s));
  }
  return seeds;
}

}  // namespace quorblet::cli
