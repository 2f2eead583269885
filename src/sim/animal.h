// One creature: its two genome records, the traits blended from them, its
// life-cycle counters, its pregnancy, its position and heading.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sim/dna.h"
#include "sim/generator.h"
#include "sim/world_def.h"

namespace quorblet {

// The fields are grouped by use rather than in the record's classic order:
// everything a turn and a drawing read lies in the first 64 bytes, and the
// record starts on a 64-byte boundary, so that a turn touches one cache line
// of its creature (the table is walked every tick, larger than the cache).
struct alignas(64) _animal {
  // Takes over M (from the mother) and D (from the father) without copying;
  // its velocity and SpinChance are the rules', its heading 0.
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

  // Takes the rules' velocity: its step along the heading follows it.
  void set_velocity(double v) {
    velocity = v;
    Step();
  }
  // Takes a chance to turn: its turn's test follows it.
  void set_spin_chance(double c) {
    SpinChance = c;
    turns = DrawBound(DrawsBelow(c));
  }
  // Turns to heading v of the 10000 a turn chooses from: (v / 10000.0) x
  // 2 x pi radians.
  void head(int v);
  // A philox world's record, whose step is its heading's cosine and sine
  // (each step multiplies them by the velocity): a heading of that world
  // has no table entry to work a step out again from when the velocity
  // changes. Turns to heading m of the 2^53 a turn chooses from (m x 2^-53
  // of a full turn), its cosine and sine worked out from m (TurnCosSin).
  void head_philox(std::uint64_t m);
  // Takes the rules' velocity in a philox world: the step stays.
  void set_philox_velocity(double v) { velocity = v; }

  // Read at every turn (the first cache line).
  double x;  // position: the icon's left column
  double y;  // and its top row
  // The step along the heading: cos(direction) * velocity and
  // sin(direction) * velocity, worked out when either changes, so that a
  // step adds exactly what it added when it multiplied at every step. In a
  // philox world, cos(direction) and sin(direction) (head_philox).
  double step_x;
  double step_y;
  double SpinChance;  // chance to turn instead of step: set through set_spin_chance
  std::int32_t age;   // ticks lived
  // The turn's draw of random(10000), divided by 10000.0, is below
  // SpinChance exactly when the generator's state is below this bound.
  DrawBound turns;
  std::int16_t sex;          // 1 male, 0 female: the sum of its records' Sex genes
  std::int16_t mature;       // the age its breeding window opens after
  std::int16_t old;          // the age it closes at
  std::int16_t dead;         // the age past which its record is expired
  std::int16_t pregnant;     // 1 while carrying young, else 0
  std::int16_t heading = 0;  // the draw its heading was turned to (0 at first)
  // Its strength's histogram bin, strength x 2 (0 to 18), or -1 for a
  // strength that is not a multiple of 0.5 from 0 to 9.
  std::int8_t strength_bin = -1;
  // Its two Strength genes as alleles 0 to 9 (the genetic measures and the
  // pedigree read them here, never chasing the records): Mom's, then Dad's;
  // -1 for a gene that is not a whole number from 0 to 9 (none the rules make).
  std::int8_t mom_allele = -1;
  std::int8_t dad_allele = -1;

  // Read while pregnant, when the heading changes or the velocity.
  double direction;  // heading in radians
  double strength;   // the mean of its two Strength genes
  double velocity;   // length of a step: set through set_velocity
  DNA Mom;           // the genome record from the mother, owned
  DNA Dad;           // the genome record from the father, owned
  // Owned while non-null: set at conception, handed to the newborn (and
  // cleared) at birth, released when a selection death ends the pregnancy.
  DNA BabyMom = nullptr;
  DNA BabyDad = nullptr;
  std::int32_t conceived = 0;  // the age it conceived at
  std::int16_t pregnancy;      // ticks from conception to birth
  std::int16_t tribe = 0;      // declared by the record, never used

 private:
  // The step from the heading's cosine and sine and the velocity.
  void Step();
};
static_assert(offsetof(_animal, dad_allele) < 64, "the fields of a turn share one line");
static_assert(sizeof(_animal) == 128, "a record is two cache lines");
using Animal = _animal*;

}  // namespace quorblet
