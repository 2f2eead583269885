// Conception in the mating scan, and birth into the first expired slot
// (lost, with when_full=lose, when the table is full).
#include <algorithm>
#include <cmath>

#include "sim/rules.h"

namespace quorblet {

double Distance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
}

namespace {

// A gamete of Parent, drawn from the world's generator.
DNA Gamete(World& w, const _animal* parent) {
  return w.philox ? Miosis(parent, WorldDraws::philox(w), w.heap, w.rules)
                  : Miosis(parent, WorldDraws::classic(w), w.heap, w.rules);
}

// The female f (in slot i) conceives with the male in slot k: two new
// gametes, hers first. Gametes of an earlier conception in the same scan
// are never read again and are returned as they are replaced.
Outcome Conceive(World& w, int i, _animal& f, int k) {
  const _animal& c = *w.Greeks[k];
  f.conceived = f.age;
  f.pregnant = 1;
  const DNA mom = Gamete(w, &f);
  if (!mom) return Outcome::out_of_memory("BabyMom");
  delete f.BabyMom;
  f.BabyMom = mom;
  const DNA dad = Gamete(w, &c);
  if (!dad) return Outcome::out_of_memory("BabyDad");
  delete f.BabyDad;
  f.BabyDad = dad;
  if (w.lineage) w.lineage->Conceived(i, k);
  return {};
}

// The newborn of the mother in slot i, from her two gametes at her place
// (fractions dropped), in the index of breeding males when it is one (with
// the genes of every run it is not: it is 0 ticks old). It owns the gametes
// from now on; the mother's fields are cleared.
Animal Deliver(World& w, int i, _animal& mother, int slot) {
  const Animal baby =
      NewCreature(w, mother.BabyMom, mother.BabyDad, static_cast<int>(mother.x), static_cast<int>(mother.y));
  if (baby) {
    mother.BabyMom = nullptr;
    mother.BabyDad = nullptr;
    if (w.lineage) w.lineage->Born(slot, i, *baby, w.time);
    w.males.remove(slot);
    File(w, slot, *baby);
    w.births += 1;
  }
  return baby;
}

// Whether the draw v of random(10000) makes the female f conceive with c:
// v / 10000.0 below the conception chance of their strengths' difference
// (ConceptionChance: the rules' mating_exponent, 8 in the classic world, as
// the power), read from the world's table for the strengths the rules make.
bool Conceives(const World& w, int v, const _animal& f, const _animal& c) {
  if ((f.strength_bin | c.strength_bin) >= 0) {
    const int d = f.strength_bin - c.strength_bin;
    return v < w.tables().conceptions_below[d < 0 ? -d : d];
  }
  const double k = v / 10000.0;
  return k < ConceptionChance(w.rules, f.strength - c.strength);
}

// The same for Philox's word of the draw: its dice u below the chance.
bool ConceivesOn(const World& w, std::uint64_t word, const _animal& f, const _animal& c) {
  if ((f.strength_bin | c.strength_bin) >= 0) {
    const int d = f.strength_bin - c.strength_bin;
    return (word >> 11) < w.tables().conceptions_units[d < 0 ? -d : d];
  }
  return Philox::Unit(word) < ConceptionChance(w.rules, f.strength - c.strength);
}

}  // namespace

Outcome MatingScan(World& w, int i) {
  const _animal& f = *w.Greeks[i];
  std::int16_t* found = w.found.data();
  int n = 0;
  // The index holds exactly the males in their breeding window, at their
  // positions, so the males it finds are the candidates: no record is read.
  // The squared distance is formed as Distance forms it, and the index's
  // bound on it is the least square whose root reaches the mating distance.
  if (w.males.reaches() && MaleIndex::covers(f.x, f.y)) {
    n = w.males.near(f.x, f.y, found);
  } else {
    n = w.males.near_any(f.x, f.y, found);
  }
  return n == 0 ? Outcome{} : Mate(w, i, found, n);
}

Outcome Mate(World& w, int i, std::int16_t* found, int n) {
  _animal& f = *w.Greeks[i];
  if (n > 1) std::sort(found, found + n);
  for (int k_index = 0; k_index < n; ++k_index) {
    const _animal& c = *w.Greeks[found[k_index]];
    // Drawn before the chance is known.
    const bool conceives = w.philox ? ConceivesOn(w, WorldDraws::philox(w).next(), f, c)
                                    : Conceives(w, random(WorldDraws::classic(w), 10000), f, c);
    if (conceives) {
      const Outcome o = Conceive(w, i, f, found[k_index]);
      if (!o.running()) return o;
    }
  }
  // Her schedule now holds the birth.
  if (f.pregnant == 1) Refile(w, i);
  return {};
}

Outcome Birth(World& w, int i) {
  _animal& mother = *w.Greeks[i];
  mother.pregnant = 0;
  // The first slot whose creature is past its death age, from the marks.
  const int j = w.expired.first();
  if (j >= 0) {
    // The newborn is made before the expired creature is released, so a
    // failed creation never leaves a released record in the table.
    const Animal baby = Deliver(w, i, mother, j);
    if (!baby) return Outcome::out_of_memory("Birth - rewrite");
    w.Greeks.Replace(j, baby);
    return {};
  }
  if (w.G < w.def.capacity) {
    const Animal baby = Deliver(w, i, mother, w.G);
    if (!baby) return Outcome::out_of_memory("Birth - create");
    w.Greeks[w.G] = baby;
    w.G += 1;
    return {};
  }
  if (w.rules.when_full == 0) return {End::Full, nullptr};
  // Lost: the young are never born, and their gametes are returned.
  delete mother.BabyMom;
  delete mother.BabyDad;
  mother.BabyMom = nullptr;
  mother.BabyDad = nullptr;
  return {};
}

}  // namespace quorblet
