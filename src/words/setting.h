// The parts of a setting as a user writes it: "NAME=VALUE" or
// "NAME=VALUE@TICK". What the name and value mean is the world
// definition's business (sim/world_def.h); here only the words.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quorblet {

// What a change's tick takes, as the messages say it.
inline constexpr std::string_view kChangeTickTakes = "a whole tick from 1 to 2147483647";

// A value and, after an '@', the tick it is given at.
struct ValueAt {
  std::string_view value;
  std::optional<std::string_view> tick;  // the text after '@', if any
  std::string_view written;              // both as written, "VALUE" or "VALUE@TICK"
};

// "VALUE" or "VALUE@TICK".
ValueAt SplitTick(std::string_view value);

// "NAME=" and the rest; nothing when there is no '=' or no name.
struct SettingWords {
  std::string_view name;
  ValueAt value;
};
std::optional<SettingWords> SplitSetting(std::string_view assignment);

// A change's tick as text: a whole number from 1 to kMostTicks (written as
// any number is, so "1e3" is 1000); nothing otherwise.
std::optional<std::int32_t> ParseChangeTick(std::string_view text);
// A change's tick given as a number.
std::optional<std::int32_t> ChangeTickOf(std::int64_t value);

}  // namespace quorblet
