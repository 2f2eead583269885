// Gamete formation: six independent fair coins, one per gene.
#include "sim/dna.h"

#include "sim/animal.h"

namespace quorblet {

DNA Miosis(const _animal* Parent, Generator& g, Heap& heap) { return Miosis(Parent, g, heap, WorldRules{}); }

namespace {

template <class D>
DNA MiosisWith(const _animal* Parent, D& g, Heap& heap, const WorldRules& rules) {
  const DNA mom = Parent->Mom;
  const DNA dad = Parent->Dad;
  const double strength = g.random(2) == 0 ? mom->Strength : dad->Strength;
  const int sex = g.random(2) == 0 ? mom->Sex : dad->Sex;
  const std::int32_t mature = g.random(2) == 0 ? mom->Mature : dad->Mature;
  const std::int32_t old = g.random(2) == 0 ? mom->Old : dad->Old;
  const std::int32_t dead = g.random(2) == 0 ? mom->Dead : dad->Dead;
  const std::int32_t pregnancy = g.random(2) == 0 ? mom->Pregnancy : dad->Pregnancy;
  // The strength gene passes truncated to a whole number; the timing genes
  // are narrowed to 16 bits for the constructor.
  int passed = static_cast<int>(strength);
  if (rules.mutation > 0 && g.dice() < rules.mutation) {
    passed += g.random(2) == 1 ? rules.mutation_step : -rules.mutation_step;
    // Within the histogram's range of strengths.
    passed = passed < 0 ? 0 : passed > 9 ? 9 : passed;
  }
  return heap.make<_DNA>(static_cast<double>(passed), sex, static_cast<std::int16_t>(mature),
                         static_cast<std::int16_t>(old), static_cast<std::int16_t>(dead),
                         static_cast<std::int16_t>(pregnancy));
}

}  // namespace

DNA Miosis(const _animal* Parent, Generator& g, Heap& heap, const WorldRules& rules) {
  ClassicDraws d{g};
  return MiosisWith(Parent, d, heap, rules);
}

DNA Miosis(const _animal* Parent, Philox& g, Heap& heap, const WorldRules& rules) {
  return MiosisWith(Parent, g, heap, rules);
}

}  // namespace quorblet
