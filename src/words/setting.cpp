// Settings split into their words.
#include "words/setting.h"

#include <cmath>

#include "words/numbers.h"

namespace quorblet {

// Splits at the first '@'. "5@" gives a tick that is present but empty, unlike "5", which has
// none. The views point into the caller's text, which must outlive them.
ValueAt SplitTick(std::string_view value) {
  const std::size_t at = value.find('@');
  if (at == std::string_view::npos) return {value, std::nullopt, value};
  return {value.substr(0, at), value.substr(at + 1), value};
}

// Splits at the first '='; an empty name is refused, an empty value is not.
std::optional<SettingWords> SplitSetting(std::string_view assignment) {
  const std::size_t equals = assignment.find('=');
  if (equals == std::string_view::npos || equals == 0) return std::nullopt;
  return SettingWords{assignment.substr(0, equals), SplitTick(assignment.substr(equals + 1))};
}

std::optional<std::int32_t> ChangeTickOf(std::int64_t value) {
  if (value < 1 || value > kMostTicks) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ParseChangeTick(std::string_view text) {
  const std::optional<double> t = ParseNumber(text);
  // NaN differs from its own floor and so is refused here; the range is checked before the cast,
  // which is undefined for a double that does not fit.
  if (!t || *t != std::floor(*t) || *t < 1 || *t > static_cast<double>(kMostTicks)) return std::nullopt;
  return static_cast<std::int32_t>(*t);
}

}  // namespace quorblet
