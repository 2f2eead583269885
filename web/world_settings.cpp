// World parameters from the address and from the page's lines of settings,
// through the world definition's one reading of a setting.
#include "web/world_settings.h"

#include "words/lines.h"
#include "words/numbers.h"
#include "words/seeds.h"

#include <string>
#include <utility>
#include <vector>

namespace quorblet {

WorldDef WorldOfAddress(PageAddress& address) {
  WorldDef def;
  std::vector<std::pair<std::string, std::string>> kept;
  for (const auto& [key, value] : address.world) {
    const Result<Setting> setting = ReadSettingAt(key, value);
    if (setting) {
      Apply(def, *setting);
      kept.emplace_back(key, value);
    } else {
      address.problems.push_back(setting.failure().line + " (ignored)");
    }
  }
  if (Result<> checked = CheckWorld(def); !checked) {
    address.problems.push_back(checked.failure().line + " (the classic world instead)");
    kept.clear();
    def = WorldDef{};
  }
  address.world = std::move(kept);
  // A seed read for Philox, in a world that is classic after all.
  if (address.seed && *address.seed > LastSeed(def)) {
    address.problems.push_back(MustBe("seed", SeedTakes(def), std::to_string(*address.seed)) +
                               " (a seed of the page's own instead)");
    address.seed.reset();
  }
  return def;
}

Result<> SetLines(WorldDef& def, std::string_view lines) {
  for (const std::string_view line : Lines(lines)) {
    if (line.empty()) continue;
    const Result<Setting> setting = ReadSetting(line);
    if (!setting) return setting.failure();
    Apply(def, *setting);
  }
  return CheckWorld(def);
}

}  // namespace quorblet
