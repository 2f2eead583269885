// World parameters from the address, through the world definition.
#include "web/world_settings.h"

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
    const std::string error = key.empty() ? SetAssignment(def, "=" + value) : SetAt(def, key, value);
    if (error.empty()) {
      kept.emplace_back(key, value);
    } else {
      address.problems.push_back(error + " (ignored)");
    }
  }
  const std::string error = CheckWorld(def);
  if (!error.empty()) {
    address.problems.push_back(error + " (the classic world instead)");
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

}  // namespace quorblet
