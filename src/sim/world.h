// The world of one run: the arena limits, the selection constants, the
// population table with its fill count, the tick clock, the statistics
// handed to the display, and the run's generator and record heap.
#pragma once

#include <array>
#include <cstdint>

#include "sim/animal.h"
#include "sim/generator.h"
#include "sim/heap.h"
#include "sim/male_index.h"
#include "sim/outcome.h"

namespace quorblet {

class Seam;

inline constexpr int kSlots = 700;  // size of the population table
inline constexpr int kSeeds = 200;  // creatures seeded at start-up

struct World {
  World();
  ~World();  // releases every creature of the table with its records
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The arena: the range of a creature's position (its icon's corner).
  const std::int16_t x1 = 210;
  const std::int16_t y1 = 110;
  const std::int16_t x2 = 418;
  const std::int16_t y2 = 289;
  // Selection: death probability MaxP at strength MinS, falling to MinP at MaxS.
  const double MaxS = 9.0;
  const double MinS = 0.0;
  const double MaxP = 0.001;
  const double MinP = 0.0;

  // The table, with kAhead null entries past its end for the turns' look-ahead.
  static constexpr int kAhead = 4;
  std::array<Animal, kSlots + kAhead> Greeks{};
  std::int16_t G = 0;  // slots in use; 200 once seeded
  std::int32_t time = 0;  // ticks begun so far
  std::int32_t Pop = 0;  // living creatures at the last sample
  double MStr = 0.0;  // their mean strength
  std::array<std::int16_t, 20> Strength{};  // histogram counts, bin width 0.5

  Generator rng;
  Heap heap;
  // The males of the table in their breeding window, by place, for the
  // mating scans. Code that places creatures or changes their sex or age
  // outside the rules calls Reindex.
  MaleIndex males;

  // The selection draw's verdicts, precomputed: a creature whose strength is
  // s = b / 2 (b = 0 to 18, every strength the rules make) dies when its
  // draw of random(10000) is below deaths_below[b].
  std::array<int, 19> deaths_below{};
  // The same verdicts as bounds on the generator's state, from index 1 (for
  // bin 0); index 0, for a strength without a bin, passes every draw.
  std::array<DrawBound, 20> deaths_bound{};
  // The mating draw's verdicts, likewise: a female and a male whose
  // strengths differ by d / 2 (d = 0 to 18) conceive when the draw of
  // random(10000) is below conceptions_below[d].
  std::array<int, 19> conceptions_below{};
  // The arena limits as the rules compare positions with them.
  const double left = x1, top = y1, right = x2, bottom = y2;
};

// Rebuilds the index of breeding males from the table.
void Reindex(World& w);

// Files the creature in slot i in the index of breeding males, or takes it
// out, as its sex and age now say, with its window's schedule.
void Refile(World& w, int i);

// The same for creature a, which is to go into slot i.
void File(MaleIndex& males, int i, const _animal& a);

// Seeds the 200 creatures from freshly made genome records.
Outcome Seed(World& w);

// Counts the living creatures and their mean strength, as a sample does.
void Sample(const World& w, std::int32_t& pop, double& mstr);

// Whether no creature of the table lives, carries young or is below its old
// age. Ages only grow and a conception needs a female and a male both below
// theirs, so no creature can be born again: every later tick only moves and
// ages the records, and the population stays 0.
bool Settled(const World& w);

// One tick: the clock, the sample, the histogram, every creature's turn.
Outcome Tick(World& w, Seam& seam);

// The turn of the creature in slot i (the seven steps in order).
Outcome Turn(World& w, Seam& seam, int i);

// Start-up: graphics and the sprite cache, the layout, the seeding.
Outcome StartUp(World& w, Seam& seam);

// The program: start-up (graphics, layout, seeding), ticks until a key is
// pressed, and the three ends. The generator must already be seeded.
// Prints the out-of-memory message on standard output; returns the exit
// status (0 for every end).
int RunProgram(World& w, Seam& seam);

// The message of an out-of-memory stop: "Out of Memory\n" and the place.
void PrintOutOfMemory(const char* place);

}  // namespace quorblet
