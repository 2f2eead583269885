// Drawing one creature: its cached icon and strength spot, the white wipe on
// its death tick, nothing afterwards.
#pragma once

#include "display/sprites.h"
#include "sim/animal.h"

namespace quorblet {

void DrawAnimal(Graphics& g, const SpriteCache& cache, const _animal& a);

}  // namespace quorblet
