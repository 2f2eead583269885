// Seeds and seed lists, read strictly.
#include "words/seeds.h"

#include "words/numbers.h"

namespace quorblet {

// Turns text and plain integers into 16-bit seeds, giving nothing rather than clamping when a
// value is refused. Each range check comes before the narrowing cast, which would otherwise wrap
// 65536 to 0. Lists are gathered as one flag per possible seed and then read back in ascending
// order.
std::optional<std::uint16_t> ParseSeed(std::string_view text) {
  const auto n = ParseWhole(text, 0, kLastSeed);
  if (!n) return std::nullopt;
  return static_cast<std::uint16_t>(*n);
}

std::optional<std::uint16_t> SeedOf(std::int64_t value) {
  if (value < 0 || value > kLastSeed) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

std::optional<std::vector<std::uint16_t>> ParseSeedList(std::string_view text) {
  std::vector<bool> chosen(kLastSeed + 1, false);
  if (text == "all") {
    chosen.assign(kLastSeed + 1, true);
  } else {
    std::size_t at = 0;
    while (true) {
      const std::size_t comma = text.find(',', at);
      // Without a comma the count is npos, so substr takes the rest of the text.
      const std::string_view item = text.substr(at, comma == std::string_view::npos ? comma : comma - at);
      const std::size_t dash = item.find('-');
      const auto first = ParseWhole(item.substr(0, dash), 0, kLastSeed);
      const auto last = dash == std::string_view::npos ? first : ParseWhole(item.substr(dash + 1), 0, kLastSeed);
      if (!first || !last || *first > *last) return std::nullopt;
      // The 64-bit counter can step past 65535 and end the loop; a 16-bit one would wrap to 0.
      // With "7,5-8" seed 7 is flagged twice but listed once.
      for (std::int64_t s = *first; s <= *last; ++s) chosen[s] = true;
      if (comma == std::string_view::npos) break;
      at = comma + 1;
    }
  }
  std::vector<std::uint16_t> seeds;
  for (int s = 0; s <= kLastSeed; ++s) {
    if (chosen[s]) seeds.push_back(static_cast<std::uint16_t>(s));
  }
  return seeds;
}

}  // namespace quorblet
