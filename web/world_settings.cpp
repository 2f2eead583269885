// World parameters from the address.
#include "web/world_settings.h"

namespace quorblet {

bool ApplyWorldSettings(World& /*world*/, PageAddress& address) {
  // WORLD DEFINITION HOOK: the world's parameters are set through the world
  // definition's setter once the world has one; until then there are none
  // to set, and every other key is refused.
  for (const auto& [key, value] : address.world) {
    address.problems.push_back("no world parameter '" + key + "' (ignored)");
  }
  address.world.clear();
  return false;
}

}  // namespace quorblet
