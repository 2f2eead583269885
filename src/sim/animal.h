// One creature: its two genome records, the traits blended from them, its
// life-cycle counters, its pregnancy, its position and heading.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sim/dna.h"
#include "sim/world_def.h"

namespace quorblet {

// The fields are grouped by use rather than in the record's classic order:
// everything a turn and a drawing read lies in the first 64 bytes, and the
// record starts on a 64-byte boundary, so that a turn touches one cache line
// of its creature (the table is walked every tick, larger than the cache).
struct alignas(64) _animal {
  // Takes over M (from the mother) and D (from the father) without copying;
  // its velocity and SpinChance are the rules'.
  _animal(DNA M, DNA D, int xt, int yt, const WorldRules& rules);
  // The same under the classic world's rules.
  _animal(DNA M, DNA D, int xt, int yt) : _animal(M, D, xt, yt, WorldRules{}) {}
  // Releases the creature's records: Mom and Dad, and the gametes of a
  // pregnancy still carried (a birth hands them on and clears the fields).
  ~_animal();
  _animal(const _animal&) = delete;
  _animal& operator=(const _animal&) = delete;

  // Puts the creature on the screen at its current position (any seam; on
  // a final seam class the call is direct).
  template <class S>
  void Draw(S& seam) const {
    seam.Draw(*this);
  }

  // Life stages, with the exact bounds the rules use.
  bool living() const { return age < dead; }
  bool expired() const { return age > dead; }
  bool breeding() const { return mature < age && age < old; }
  // The first age after this one at which breeding() can change: the
  // window opens at mature + 1 and closes at old. The largest int when
  // neither lies ahead.
  std::int32_t next_window_change() const {
    std::int32_t next = INT32_MAX;
    if (mature + 1 > age) next = mature + 1;
    if (old > age && old < next) next = old;
    return next;
  }

  // Read at every turn (the first cache line).
  double x;  // position: the icon's left column
  double y;  // and its top row
  double cos_direction = 1.0;  // cos and sin of direction, which starts at 0
  double sin_direction = 0.0;
  double velocity;    // length of a step
  double SpinChance;  // chance to turn instead of step
  std::int32_t age;     // ticks lived
  std::int16_t sex;     // 1 male, 0 female: the sum of its records' Sex genes
  std::int16_t mature;  // the age its breeding window opens after
  std::int16_t old;     // the age it closes at
  std::int16_t dead;    // the age past which its record is expired
  std::int16_t pregnant;  // 1 while carrying young, else 0
  // Its strength's histogram bin, strength x 2 (0 to 18), or -1 for a
  // strength that is not a multiple of 0.5 from 0 to 9.
  std::int8_t strength_bin = -1;

  // Read while pregnant, at a turn or when the heading changes.
  std::int16_t pregnancy;       // ticks from conception to birth
  std::int32_t conceived = 0;   // the age it conceived at
  double direction;             // heading in radians
  double strength;              // the mean of its two Strength genes
  DNA Mom;  // the genome record from the mother, owned
  DNA Dad;  // the genome record from the father, owned
  // Owned while non-null: set at conception, handed to the newborn (and
  // cleared) at birth, released when a selection death ends the pregnancy.
  DNA BabyMom = nullptr;
  DNA BabyDad = nullptr;
  std::int16_t tribe = 0;  // declared by the record, never used
};
static_assert(offsetof(_animal, strength_bin) < 64, "the fields of a turn share one line");
using Animal = _animal*;

}  // namespace quorblet
