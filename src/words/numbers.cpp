// Strict readers of decimal numbers and lists of whole numbers.
#include "words/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>

#include "words/quote.h"

namespace quorblet {

// Turns user text into numbers, answering nullopt for whatever does not fit, and words the
// refusals. ParseWholeList sends both ends of each item through ParseWhole, so signs, spaces,
// empty items and out-of-range values fail there. WholeTakes describes a range, and its result can
// serve as the middle part of MustBe.
std::optional<double> ParseNumber(std::string_view text) {
  // Plain decimal only: strtod would also take "inf", "nan", hexadecimal
  // and leading spaces.
  if (text.empty() || text.size() > 64) return std::nullopt;
  bool digit = false;
  for (const char c : text) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') return std::nullopt;
  }
  if (!digit) return std::nullopt;
  // strtod needs a terminating null, which a view does not promise.
  const std::string copy(text);
  char* end = nullptr;
  const double v = std::strtod(copy.c_str(), &end);
  // "1.2.3" passes the character check but stops strtod at the second point; "1e999" is read whole
  // but overflows to infinity.
  if (end != copy.c_str() + copy.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::int64_t> ParseWhole(std::string_view text, std::int64_t low, std::int64_t high) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  std::int64_t value = 0;
  // The digit check above keeps out the minus sign from_chars would accept; a value too big for 64
  // bits comes back as an error in ec.
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::optional<std::vector<std::int64_t>> ParseWholeList(std::string_view text, std::int64_t low, std::int64_t high,
                                                        std::size_t most) {
  std::set<std::int64_t> chosen;
  for (std::size_t at = 0;;) {
    const std::size_t comma = text.find(',', at);
    const std::string_view item = text.substr(at, comma == std::string_view::npos ? comma : comma - at);
    const std::size_t dash = item.find('-');
    const auto first = ParseWhole(item.substr(0, dash), low, high);
    const auto last = dash == std::string_view::npos ? first : ParseWhole(item.substr(dash + 1), low, high);
    // "5-" and "-5" fail on their empty end, "7-5" on its order.
    if (!first || !last || *first > *last) return std::nullopt;
    // A range is walked only as far as the list may hold.
    for (std::int64_t v = *first; v <= *last; ++v) {
      // The set sorts and drops repeats, so "3,1-3" gives 1, 2, 3 and counts as three against
      // most.
      chosen.insert(v);
      if (chosen.size() > most) return std::nullopt;
    }
    if (comma == std::string_view::npos) break;
    // After a trailing comma this is size(), so the next item is empty and the list is refused.
    at = comma + 1;
  }
  return std::vector<std::int64_t>(chosen.begin(), chosen.end());
}

std::string WholeTakes(std::int64_t low, std::int64_t high) {
  if (high == INT64_MAX) return "a whole number of " + std::to_string(low) + " or more";
  return "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
}

std::string MustBe(std::string_view what, std::string_view takes, std::string_view text) {
  return std::string(what) + " must be " + std::string(takes) + ", not " + Quote(text);
}

}  // namespace quorblet
