// The seven creature icons, each a fixed piece of 12 x 12 pixel art set one
// pixel at a time relative to its top-left corner.
#pragma once

#include "platform/graphics.h"

namespace quorblet {

void _MaleYoung(Graphics& g, int x, int y);
void _MaleAdult(Graphics& g, int x, int y);
void _MaleOld(Graphics& g, int x, int y);
void _FemaleYoung(Graphics& g, int x, int y);
void _FemaleAdult(Graphics& g, int x, int y);
void _FemaleOld(Graphics& g, int x, int y);
void _Pregnant(Graphics& g, int x, int y);

}  // namespace quorblet
