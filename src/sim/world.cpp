// Seeding the population, the population sample, and releasing the table.
#include "sim/world.h"

#include <cmath>

namespace quorblet {

World::World() {
  deaths_bound[0] = DrawBound(10000);
  for (int b = 0; b < 19; ++b) {
    const double strength = b / 2.0;
    deaths_below[b] = DrawsBelow(MaxP - (strength - MinS) / (MaxS - MinS) * (MaxP - MinP));
    deaths_bound[b + 1] = DrawBound(deaths_below[b]);
    // Worked out with the library's pow at run time, as the rule computes it.
    conceptions_below[b] = DrawsBelow(std::pow(1.0 / (std::fabs(strength) + 1.0), 8.0));
  }
}

World::~World() {
  for (int i = 0; i < G; ++i) delete Greeks[i];
}

Outcome Seed(World& w) {
  for (int i = 0; i < kSeeds; ++i) {
    const DNA mom = w.heap.make<_DNA>(static_cast<double>(random(w.rng, 10)), 0, 1800, 3800, 6500, 75);
    const int sex = random(w.rng, 2);  // drawn before the strength
    const double strength = random(w.rng, 10);
    const DNA dad = w.heap.make<_DNA>(strength, sex, 1800, 3800, 6500, 75);
    const int yt = static_cast<int>(RollDice(w.rng) * (w.y2 - w.y1) + w.y1);
    const int xt = static_cast<int>(RollDice(w.rng) * (w.x2 - w.x1) + w.x1);
    const Animal a = (mom && dad) ? w.heap.make<_animal>(mom, dad, xt, yt) : nullptr;
    // A failed seed creation takes the out-of-memory stop like every other
    // creation; the records made so far are released with the world.
    if (!a) {
      delete mom;
      delete dad;
      return Outcome::out_of_memory(!mom ? "TempMom" : !dad ? "TempDad" : "Seed");
    }
    w.Greeks[i] = a;
    w.G = static_cast<std::int16_t>(i + 1);
    a->age = random(w.rng, 3000);
    Refile(w, i);
  }
  return {};
}

void Reindex(World& w) {
  w.males.clear();
  for (int i = 0; i < w.G; ++i) Refile(w, i);
}

void Refile(World& w, int i) { File(w.males, i, *w.Greeks[i]); }

void File(MaleIndex& males, int i, const _animal& a) {
  const bool breeding = a.breeding();
  if (a.sex == 1 && breeding) males.place(i, a.x, a.y);
  else males.remove(i);
  males.schedule(i, a.next_window_change(), a.sex == 0 && breeding);
}

void Sample(const World& w, std::int32_t& pop, double& mstr) {
  pop = 0;
  for (int i = 0; i < w.G; ++i) pop += w.Greeks[i]->living() ? 1 : 0;
  mstr = 0.0;
  for (int i = 0; i < w.G; ++i) {
    if (w.Greeks[i]->living()) mstr += w.Greeks[i]->strength / pop;
  }
}

bool Settled(const World& w) {
  for (int i = 0; i < w.G; ++i) {
    const _animal& a = *w.Greeks[i];
    if (a.living() || a.pregnant != 0 || a.age < a.old) return false;
  }
  return true;
}

}  // namespace quorblet
