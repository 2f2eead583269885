// A world definition as text: the world file's form, and the note of a
// custom world's pictures.
#include "sim/world_text.h"

namespace quorblet {

std::string WorldFileText(const WorldDef& world, std::optional<std::uint64_t> seed) {
  std::string s =
      "# A QUORBLET world: every parameter with its meaning and range, rule changes last.\n"
      "# Run it with quorblet-batch --world FILE or quorblet --world FILE; --set NAME=VALUE\n"
      "# after it overrides a value.\n";
  // A seed past TOML's integers (2^63 - 1) is written as a string of digits.
  if (seed) {
    const std::string digits = std::to_string(*seed);
    s += "\nseed = " + (*seed > static_cast<std::uint64_t>(INT64_MAX) ? "\"" + digits + "\"" : digits) + "\n";
  }
  std::string_view group;
  for (int i = 0; i < kParams; ++i) {
    const ParamInfo& info = Info(static_cast<Param>(i));
    if (!Listed(world, info.param)) continue;
    if (info.group != group) {
      group = info.group;
      s += "\n# " + std::string(group) + "\n";
    }
    const std::string range =
        info.names.empty() ? FormatNumber(info.low) + " to " + FormatNumber(info.high) + (info.whole ? ", whole" : "")
                           : SettingText(info.param, info.low) + " to " + SettingText(info.param, info.high);
    s += "# " + std::string(info.meaning) + "; " + range + (info.rule ? "" : ", at the start only") + "\n";
    s += std::string(info.name) + " = " + TomlValue(info.param, Get(world, info.param)) + "\n";
  }
  // The parameters of named values, when not at their default.
  for (int i = kParams; i < kAllParams; ++i) {
    const ParamInfo& info = Info(static_cast<Param>(i));
    if (Get(world, info.param) == 0) continue;
    s += "\n# " + std::string(info.group) + "\n# " + std::string(info.meaning) + "; at the start only\n" +
         std::string(info.name) + " = \"" + SettingText(world, info.param) + "\"\n";
  }
  for (std::size_t k = 0; k < world.changes.size(); ++k) {
    const WorldChange& c = world.changes[k];
    if (k == 0 || world.changes[k - 1].tick != c.tick) {
      s += "\n[[change]]\ntick = " + std::to_string(c.tick) + "\n";
    }
    s += std::string(Info(c.param).name) + " = " + TomlValue(c.param, c.value) + "\n";
  }
  return s;
}

std::string TomlValue(Param p, double v) {
  return Info(p).names.empty() ? FormatNumber(v) : "\"" + SettingText(p, v) + "\"";
}

std::string SetOptions(const WorldDef& world) {
  // Each setting is NAME=VALUE[@TICK], with nothing in it a shell would
  // read otherwise.
  std::string options;
  for (const std::string& setting : Settings(world)) options += (options.empty() ? "--set " : " --set ") + setting;
  return options;
}

std::string WorldNote(const WorldDef& world, std::uint64_t seed, std::int64_t tick, const std::string& option) {
  if (IsDefault(world)) return {};
  const std::string s = std::to_string(seed), t = std::to_string(tick);
  // A recording of a watched run is named before its end is known: the
  // command then runs the world to its end (or add --ticks).
  const std::string at = tick > 0 ? " tick " + t : "";
  const std::string ticks = tick > 0 ? " --ticks " + t : "";
  return "QUORBLET seed " + s + at + ", custom world: " + Describe(world) + "; made again by: quorblet-batch --seed " +
         s + ticks + " " + SetOptions(world) + " " + option + " FILE";
}

}  // namespace quorblet
