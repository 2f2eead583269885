// The per-creature rules of a turn.
#pragma once

#include "sim/animal.h"
#include "sim/outcome.h"
#include "sim/world.h"

namespace quorblet {

// Step 1: pull the position back within the arena limits.
void PullWithin(const World& w, _animal& a);
// Step 3: turn to a random heading, or take one step along the heading.
void TurnOrMove(Generator& g, _animal& a);
// Step 7: the strength-weighted selection draw.
void SelectionDraw(World& w, _animal& a);

double Distance(double x1, double y1, double x2, double y2);
// Step 5: the female in slot i looks for breeding males within 12 pixels.
Outcome MatingScan(World& w, int i);
// Step 6: the birth of the female in slot i's young, when due.
Outcome Birth(World& w, int i);

}  // namespace quorblet
