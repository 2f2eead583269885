// Keeping a creature in the arena, its random walk, and the selection draw.
#include <cmath>
#include <numbers>

#include "sim/rules.h"

namespace quorblet {

void PullWithin(const World& w, _animal& a) {
  if (a.x < w.x1) a.x = w.x1;
  if (a.x > w.x2) a.x = w.x2;
  if (a.y < w.y1) a.y = w.y1;
  if (a.y > w.y2) a.y = w.y2;
}

void TurnOrMove(Generator& g, _animal& a) {
  if (RollDice(g) < a.SpinChance) {
    a.direction = RollDice(g) * 2.0 * std::numbers::pi;  // no step on a turning tick
  } else {
    a.x += std::cos(a.direction) * a.velocity;
    a.y += std::sin(a.direction) * a.velocity;
  }
}

void SelectionDraw(World& w, _animal& a) {
  const double u = random(w.rng, 10000) / 10000.0;  // drawn before p is known
  const double p = w.MaxP - (a.strength - w.MinS) / (w.MaxS - w.MinS) * (w.MaxP - w.MinP);
  if (u < p) {
    a.age = a.dead;
    a.pregnant = 0;
    // The pregnancy's gametes are never read again: return them now.
    delete a.BabyMom;
    delete a.BabyDad;
    a.BabyMom = nullptr;
    a.BabyDad = nullptr;
  }
}

}  // namespace quorblet
