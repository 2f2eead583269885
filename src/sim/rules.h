// The per-creature rules of a turn.
#pragma once

#include <cmath>
#include <numbers>

#include "sim/animal.h"
#include "sim/headings.h"
#include "sim/outcome.h"
#include "sim/world.h"

namespace quorblet {

double Distance(double x1, double y1, double x2, double y2);
// Step 5: the female in slot i looks for breeding males within 12 pixels.
Outcome MatingScan(World& w, int i);
// Step 6: the birth of the female in slot i's young, when due.
Outcome Birth(World& w, int i);

// The rules that every slot takes every tick are defined here, so that the
// tick compiles them into its loop.

// Step 1 on a position (x, y): pulled back within the arena limits. Written
// as selections rather than jumps: the same values, nothing to guess.
inline void PullWithin(const World& w, double& x, double& y) {
  const double x1 = w.left, x2 = w.right, y1 = w.top, y2 = w.bottom;
  x = x < x1 ? x1 : x;
  x = x > x2 ? x2 : x;
  y = y < y1 ? y1 : y;
  y = y > y2 ? y2 : y;
}

// Step 1: pull the position back within the arena limits.
inline void PullWithin(const World& w, _animal& a) { PullWithin(w, a.x, a.y); }

// Step 3 for a creature whose position is held in (x, y): turn to a random
// heading, or take one step along the heading.
inline void TurnOrMove(Generator& g, _animal& a, double& x, double& y) {
  constexpr double kSpinChance = 0.05;  // every creature's
  constexpr int kTurns = DrawsBelow(kSpinChance);
  const int v = random(g, 10000);
  if (a.SpinChance == kSpinChance ? v < kTurns : v / 10000.0 < a.SpinChance) {
    // No step on a turning tick. The heading is RollDice() * 2.0 * pi, its
    // cosine and sine looked up rather than worked out again.
    const Heading& h = HeadingTable::get()[random(g, 10000)];
    a.direction = h.direction;
    a.cos_direction = h.cos;
    a.sin_direction = h.sin;
  } else {
    x += a.cos_direction * a.velocity;
    y += a.sin_direction * a.velocity;
  }
}

// Step 3: turn to a random heading, or take one step along the heading.
inline void TurnOrMove(Generator& g, _animal& a) { TurnOrMove(g, a, a.x, a.y); }

namespace detail {

// Whether the selection draw v of random(10000) kills a creature of this
// strength: v / 10000.0 below MaxP - (strength - MinS) / (MaxS - MinS) *
// (MaxP - MinP), read from the world's table for the strengths it holds.
inline bool Dies(const World& w, int v, const _animal& a) {
  if (a.strength_bin >= 0) return v < w.deaths_below[a.strength_bin];
  return v / 10000.0 < w.MaxP - (a.strength - w.MinS) / (w.MaxS - w.MinS) * (w.MaxP - w.MinP);
}

}  // namespace detail

// Step 7: the strength-weighted selection draw, from g.
inline void SelectionDraw(const World& w, Generator& g, _animal& a) {
  const int v = random(g, 10000);  // drawn before the probability is known
  if (detail::Dies(w, v, a)) {
    a.age = a.dead;
    a.pregnant = 0;
    // The pregnancy's gametes are never read again: return them now.
    delete a.BabyMom;
    delete a.BabyDad;
    a.BabyMom = nullptr;
    a.BabyDad = nullptr;
  }
}

// Step 7 with the world's generator.
inline void SelectionDraw(World& w, _animal& a) { SelectionDraw(w, w.rng, a); }

}  // namespace quorblet
