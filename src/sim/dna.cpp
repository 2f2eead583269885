// Gamete formation: six independent fair coins, one per gene.
#include "sim/dna.h"

#include "sim/animal.h"

namespace quorblet {

DNA Miosis(const _animal* Parent, Generator& g, Heap& heap) {
  return Miosis(Parent, g, heap, WorldRules{});
}

DNA Miosis(const _animal* Parent, Generator& g, Heap& heap, const WorldRules& rules) {
  const DNA mom = Parent->Mom;
  const DNA dad = Parent->Dad;
  const double strength = random(g, 2) == 0 ? mom->Strength : dad->Strength;
  const int sex = random(g, 2) == 0 ? mom->Sex : dad->Sex;
  const std::int32_t mature = random(g, 2) == 0 ? mom->Mature : dad->Mature;
  const std::int32_t old = random(g, 2) == 0 ? mom->Old : dad->Old;
  const std::int32_t dead = random(g, 2) == 0 ? mom->Dead : dad->Dead;
  const std::int32_t pregnancy = random(g, 2) == 0 ? mom->Pregnancy : dad->Pregnancy;
  // The strength gene passes truncated to a whole number; the timing genes
  // are narrowed to 16 bits for the constructor.
  int passed = static_cast<int>(strength);
  if (rules.mutation > 0 && RollDice(g) < rules.mutation) {
    passed += random(g, 2) == 1 ? rules.mutation_step : -rules.mutation_step;
    // Within the histogram's range of strengths.
    passed = passed < 0 ? 0 : passed > 9 ? 9 : passed;
  }
  return heap.make<_DNA>(static_cast<double>(passed), sex,
                         static_cast<std::int16_t>(mature), static_cast<std::int16_t>(old),
                         static_cast<std::int16_t>(dead), static_cast<std::int16_t>(pregnancy));
}

}  // namespace quorblet
