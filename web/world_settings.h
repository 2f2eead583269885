// The world's parameters from the page's address: every key that is not
// seed, pace or until names a parameter of the world's definition.
#pragma once

#include "sim/world.h"
#include "web/address.h"

namespace quorblet {

// Applies the address's world keys to the world before its run starts; a
// key or value the definition refuses goes into address.problems with the
// definition's own message and is dropped from address.world. True when the
// world differs from the default one.
bool ApplyWorldSettings(World& world, PageAddress& address);

}  // namespace quorblet
