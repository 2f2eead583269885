// Numbers as a user writes them, read strictly (nothing guessed), and the
// words that say what a value takes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorblet {

// The most ticks a run, a stop or a change's tick can name.
inline constexpr std::int64_t kMostTicks = 2147483647;

// A decimal number: [+-]digits[.digits][(e|E)[+-]digits], finite; no
// spaces, no trailing text, no inf, nan or hexadecimal.
std::optional<double> ParseNumber(std::string_view text);

// A whole number written in decimal digits only (no sign, space or
// exponent), within [low, high].
std::optional<std::int64_t> ParseWhole(std::string_view text, std::int64_t low, std::int64_t high);

// A comma list of whole numbers and ranges A-B within [low, high] ("1,3,5-7"),
// in increasing order, each once; nothing for other text or a range of more
// than most numbers in all.
std::optional<std::vector<std::int64_t>> ParseWholeList(std::string_view text, std::int64_t low, std::int64_t high,
                                                        std::size_t most);

// What ParseWhole takes: "a whole number from 0 to 10", or "a whole number
// of 1 or more" when high is INT64_MAX.
std::string WholeTakes(std::int64_t low, std::int64_t high);

// A refusal in the options' form: "WHAT must be TAKES, not 'TEXT'".
std::string MustBe(std::string_view what, std::string_view takes, std::string_view text);

}  // namespace quorblet
