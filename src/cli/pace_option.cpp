// The pace option, worded as the other options are.
#include "cli/pace_option.h"

#include "cli/cli.h"
#include "cli/seed_list.h"

namespace quorblet::cli {

std::optional<Pace> ParsePace(const std::string& text) {
  if (text == "paused") return Pace::Paused();
  if (text == "max") return Pace::FlatOut();
  const auto rate = ParseWhole(text, 1, kMostTicksPerSecond);
  if (!rate) return std::nullopt;
  return Pace::PerSecond(static_cast<int>(*rate));
}

CLI::Option* AddPace(CLI::App& app, std::optional<Pace>& pace) {
  return app
      .add_option_function<std::string>(
          "--pace",
          [&pace](const std::string& text) {
            pace = ParsePace(text);
            if (!pace) {
              throw BadValue("--pace must be paused, max, or a whole number of ticks a second from 1 to " +
                             std::to_string(kMostTicksPerSecond) + ", not '" + text + "'");
            }
          },
          "How fast the run starts: paused, a number of ticks a second, or max (flat out); the mouse "
          "wheel steps on from there (default: 60)")
      ->type_name("P");
}

}  // namespace quorblet::cli
