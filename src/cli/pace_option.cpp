// The pace option, worded as the other options are.
#include "cli/pace_option.h"

#include "cli/cli.h"
#include "words/numbers.h"

namespace quorblet::cli {

// Adds --pace to a program's parser. The callback stores what ParsePace makes of the text, or
// throws BadValue, which Parse turns into one line; pace stays empty when the option is absent.
CLI::Option* AddPace(CLI::App& app, std::optional<Pace>& pace) {
  return app
      .add_option_function<std::string>(
          "--pace",
          [&pace](const std::string& text) {
            pace = ParsePace(text, kMostTicksPerSecond);
            if (!pace) throw BadValue(MustBe("--pace", PaceTakes(kMostTicksPerSecond), text));
          },
          "How fast the run starts: paused, a number of ticks a second, or max (flat out); the mouse "
          "wheel steps on from there (default: 60)")
      ->type_name("P");
}

}  // namespace quorblet::cli
