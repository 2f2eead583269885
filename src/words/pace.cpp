// Paces read and written.
#include "words/pace.h"

#include "words/numbers.h"

namespace quorblet {

// Reads "paused" and "max" as kinds of their own and leaves other text to ParseWhole; PaceText
// writes the same forms back.
std::optional<Pace> ParsePace(std::string_view text, int most) {
  if (text == "paused") return Pace::Paused();
  if (text == "max") return Pace::FlatOut();
  const auto rate = ParseWhole(text, 1, most);
  if (!rate) return std::nullopt;
  // The cast cannot lose anything, since the rate lies between 1 and most, itself an int.
  return Pace::PerSecond(static_cast<int>(*rate));
}

std::string PaceText(Pace pace) {
  switch (pace.kind) {
    case Pace::Kind::paused:
      return "paused";
    case Pace::Kind::flat_out:
      return "max";
    case Pace::Kind::rate:
      break;
  }
  return std::to_string(pace.rate);
}

std::string PaceTakes(int most) {
  return "paused, max, or a whole number of ticks a second from 1 to " + std::to_string(most);
}

}  // namespace quorblet
