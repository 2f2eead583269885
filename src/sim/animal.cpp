// The creature record's constructor: traits blended from the two records.
#include "sim/animal.h"

#include <numbers>

#include "sim/headings.h"
#include "sim/turn_sine.h"

namespace quorblet {

namespace {

// A Strength gene as an allele, 0 to 9, or -1.
std::int8_t AlleleOf(double gene) {
  // The range test comes before the cast, so the conversion to int stays defined; NaN fails it too
  // and gives -1. A gene of 7.0 gives 7, one of 2.5 gives -1.
  return gene >= 0 && gene <= 9 && static_cast<int>(gene) == gene ? static_cast<std::int8_t>(gene) : -1;
}

}  // namespace

_animal::_animal(DNA M, DNA D, int xt, int yt, const WorldRules& rules) : Mom(M), Dad(D) {
  strength = (D->Strength + M->Strength) / 2.0;
  const double twice = strength * 2.0;
  // Genes 3 and 4 blend to 3.5, so twice is 7 and the bin is 7. Otherwise the bin keeps its
  // initial -1.
  if (twice >= 0 && twice <= 18 && static_cast<int>(twice) == twice) {
    strength_bin = static_cast<std::int8_t>(twice);
  }
  mom_allele = AlleleOf(M->Strength);
  dad_allele = AlleleOf(D->Strength);
  sex = static_cast<std::int16_t>(M->Sex + D->Sex);
  x = xt;
  y = yt;
  pregnant = 0;
  // Timing traits: the mean of the two genes, truncated, kept in 16 bits.
  mature = static_cast<std::int16_t>((D->Mature + M->Mature) / 2);
  old = static_cast<std::int16_t>((D->Old + M->Old) / 2);
  dead = static_cast<std::int16_t>((D->Dead + M->Dead) / 2);
  pregnancy = static_cast<std::int16_t>((D->Pregnancy + M->Pregnancy) / 2);
  age = 0;
  set_spin_chance(rules.spin_chance);
  direction = 0.0;
  // Also fills step_x and step_y, through Step(), which reads the heading its initializer has
  // already set to 0.
  set_velocity(rules.velocity);
}

void _animal::head(int v) {
  heading = static_cast<std::int16_t>(v);
  direction = HeadingTable::Direction(v);
  Step();
}

// Leaves heading untouched, so a later Step() would overwrite this step with the old table
// heading's.
void _animal::head_philox(std::uint64_t m) {
  direction = static_cast<double>(m) * 0x1p-53 * 2.0 * std::numbers::pi;
  const CosSin cs = TurnCosSin(m);
  step_x = cs.cos;
  step_y = cs.sin;
}

void _animal::Step() {
  const Heading& h = HeadingTable::get()[heading];
  step_x = h.cos * velocity;
  step_y = h.sin * velocity;
}

// Deleting null does nothing, so a creature without gametes needs no test.
_animal::~_animal() {
  delete Mom;
  delete Dad;
  delete BabyMom;
  delete BabyDad;
}

}  // namespace quorblet
