// A genome record: one strength gene, one sex gene and four timing genes.
// Every creature carries two (Mom and Dad); a gamete is a new record made
// gene by gene from a parent's two.
#pragma once

#include <cstdint>

#include "sim/generator.h"
#include "sim/heap.h"
#include "sim/philox.h"
#include "sim/world_def.h"

namespace quorblet {

struct _animal;

struct _DNA {
  _DNA(double st, int sx, int m, int o, int d, int p)
      : Strength(st),
        Sex(static_cast<std::int16_t>(sx)),
        Mature(static_cast<std::int16_t>(m)),
        Old(static_cast<std::int16_t>(o)),
        Dead(static_cast<std::int16_t>(d)),
        Pregnancy(static_cast<std::int16_t>(p)) {}

  double Strength;         // strength gene, 0 to 9
  std::int16_t Sex;        // sex gene, 0 or 1: a creature whose two records' genes sum to 1 is male
  std::int32_t Mature;     // age the breeding window opens after
  std::int32_t Old;        // age it closes at
  std::int32_t Dead;       // age past which the record is expired
  std::int32_t Pregnancy;  // ticks from conception to birth
};
using DNA = _DNA*;

// A gamete of Parent: each gene in turn (Strength, Sex, Mature, Old, Dead,
// Pregnancy) from Mom on a draw of 0, from Dad on 1; then, when the rules'
// mutation chance is above 0, a draw u = RollDice() and, when u is below
// it, a draw d = random(2) that moves the Strength gene mutation_step up
// (d = 1) or down (d = 0), kept within 0 to 9. Null when memory is
// exhausted; the caller owns the result.
DNA Miosis(const _animal* Parent, Generator& g, Heap& heap, const WorldRules& rules);
// The same drawing from Philox: each random(2) and the dice a word.
DNA Miosis(const _animal* Parent, Philox& g, Heap& heap, const WorldRules& rules);
// The same under the classic world's rules (no mutation).
DNA Miosis(const _animal* Parent, Generator& g, Heap& heap);

}  // namespace quorblet
