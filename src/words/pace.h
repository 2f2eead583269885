// How fast a watched run goes, and the words for it: "paused", "max" (flat
// out), or a whole number of ticks a second.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorblet {

// How fast a watched run goes: paused, so many ticks a second, or flat out.
struct Pace {
  enum class Kind { paused, rate, flat_out };
  Kind kind = Kind::rate;
  int rate = 60;  // ticks a second, for Kind::rate (1 and up)

  static constexpr Pace Paused() { return {Kind::paused, 0}; }
  static constexpr Pace FlatOut() { return {Kind::flat_out, 0}; }
  static constexpr Pace PerSecond(int ticks) { return {Kind::rate, ticks}; }
  bool paused() const { return kind == Kind::paused; }
  bool operator==(const Pace&) const = default;
};

// "paused", "max", or a whole number of ticks a second from 1 to most;
// nothing for any other text.
std::optional<Pace> ParsePace(std::string_view text, int most);
// The pace as ParsePace reads it back.
std::string PaceText(Pace pace);
// What ParsePace takes, as the messages say it.
std::string PaceTakes(int most);

}  // namespace quorblet
