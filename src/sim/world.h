// The world of one run: its definition and the rules in force (in the
// arena of sim/arena.h), the population table with its fill count, the tick
// clock, the statistics handed to the display, and the run's generator and
// record heap.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "sim/animal.h"
#include "sim/arena.h"
#include "sim/generator.h"
#include "sim/heap.h"
#include "sim/lineage.h"
#include "sim/male_index.h"
#include "sim/measures.h"
#include "sim/outcome.h"
#include "sim/philox.h"
#include "sim/slot_marks.h"
#include "sim/table.h"
#include "sim/world_def.h"

namespace quorblet {

class Seam;

inline constexpr int kSampleEvery = 75;  // ticks between two population samples (the chart's)

// Which of its creatures' ids and parents a world keeps: none, every one's
// (a pedigree's rows), or only those of the table's (the inspector).
enum class KeptLineage { none, pedigree, table };

// What a world measures as it runs, fixed when it is made.
struct Measuring {
  // Samples taken with their measures.
  bool measures = false;
  // The living also counted at the end of every tick (for the tick of the
  // last death and the peak).
  bool every_tick = false;
  // Ticks between two of the samples a run keeps or prints.
  int sample_every = kSampleEvery;
  KeptLineage lineage = KeptLineage::none;
};

// A world's timetable of rule changes and the verdicts its draws read,
// worked out from the rules in force.
struct RuleTables {
  // The tick of the next change of the rules (INT32_MAX when none is left).
  std::int32_t next_change = INT32_MAX;
  // The selection draw's chance from strength alone, for a creature whose
  // strength is s = b / 2 (b = 0 to 18, every strength the rules make).
  std::array<double, 19> deaths_chance{};
  // Crowding's share of this tick's chance: crowding * population /
  // capacity, the population counted as the tick's turns begin (0 without
  // crowding).
  double crowding_chance = 0.0;
  // The selection draw's verdicts, precomputed: a creature whose strength is
  // s = b / 2 dies when its draw of random(10000) is below deaths_below[b]
  // (deaths_chance[b] + crowding_chance).
  std::array<int, 19> deaths_below{};
  // The same verdicts as bounds on the generator's state, from index 1 (for
  // bin 0); index 0, for a strength without a bin, passes every draw.
  std::array<DrawBound, 20> deaths_bound{};
  // The mating draw's verdicts, likewise: a female and a male whose
  // strengths differ by d / 2 (d = 0 to 18) conceive when the draw of
  // random(10000) is below conceptions_below[d].
  std::array<int, 19> conceptions_below{};
  // The same verdicts for Philox's dice, as counts of the 53-bit draws below
  // each chance (UnitsBelow): deaths from index 1 (for bin 0), index 0 (a
  // strength without a bin) passing every draw; conceptions by difference.
  std::array<std::uint64_t, 20> deaths_units{};
  std::array<std::uint64_t, 19> conceptions_units{};
};

struct World {
  // The world of a definition, its generator seeded with seed (the classic
  // generator with a seed from 0 to 65535, LastSeed; Philox with its key),
  // measuring what measuring asks.
  World(const WorldDef& definition, std::uint64_t seed, const Measuring& measuring = {});
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // What the world was made from: its start, its rules at tick 0 and their
  // changes at later ticks.
  const WorldDef def;
  // The rule parameters in force now.
  WorldRules rules;
  // The changes of the rules: the definition's, and those made since
  // (AddChange), by tick.
  std::vector<WorldChange> changes;
  // The table, with kAhead null entries past its end for the turns' look-ahead.
  static constexpr int kAhead = 4;
  Table Greeks;
  std::int16_t G = 0;                       // slots in use; the population once seeded
  std::int32_t time = 0;                    // ticks begun so far
  std::int32_t Pop = 0;                     // living creatures at the last sample
  double MStr = 0.0;                        // their mean strength
  std::array<std::int16_t, 20> Strength{};  // histogram counts, bin width 0.5

 private:
  // The classic generator, and Philox's stream: a world draws from the one
  // its definition names (philox), and the other stays as it was made. Only
  // the rules draw from them, through WorldDraws.
  friend struct WorldDraws;
  Generator rng;
  Philox stream;

 public:
  const bool philox = def.generator == GeneratorKind::philox;
  Heap heap;
  // The males of the table in their breeding window, by place, for the
  // mating scans. Code that places creatures or changes their sex, age or
  // pregnancy outside the rules calls Reindex.
  MaleIndex males;
  // The slots whose creature is past its death age (for the births), and
  // those whose creature lives (their count), kept with the index (Refile
  // and Reindex).
  SlotMarks expired;
  SlotMarks living;
  // Room for a mating scan's candidates: every slot.
  std::vector<std::int16_t> found;
  // Newborns since start-up.
  std::int64_t births = 0;
  // Whether samples are taken with their measures, the last sample's, and
  // what the next one is counted from.
  const bool measuring;
  // Ticks between two of the samples a run keeps or prints (with their
  // measures); the screen's chart samples every kSampleEvery ticks whatever
  // it is.
  const int sample_every;
  // Whether the living are also counted at the end of every tick (for the
  // tick of the last death and the peak).
  const bool measure_ticks;
  SampleMeasures measured;
  MeasureState measure_state;
  // The creatures' ids and parents, when kept (a pedigree, the inspector);
  // null otherwise, at no cost to the turns.
  const std::unique_ptr<Lineage> lineage;
  // The rules' timetable and verdicts, worked out from the rules in force:
  // read by the draws, kept in step by UseRules, UseCrowding,
  // ApplyDueChanges and AddChange only.
  const RuleTables& tables() const { return tables_; }

 private:
  friend void UseRules(World& w);
  friend void UseCrowding(World& w);
  friend void ApplyDueChanges(World& w);
  friend bool AddChange(World& w, WorldChange change);
  RuleTables tables_;
};

// The world's generators, for the rules that draw from them (the seeding,
// the turns, the mating scan) and for tests that choose the draws a rule
// sees or compare where two runs left them. Nothing else reaches them.
struct WorldDraws {
  static Generator& classic(World& w) { return w.rng; }
  static const Generator& classic(const World& w) { return w.rng; }
  static Philox& philox(World& w) { return w.stream; }
  static const Philox& philox(const World& w) { return w.stream; }
};

// Puts the rules in force now into the world's tables and its index's reach.
void UseRules(World& w);

// With crowding: this tick's crowding chance from the living now, and the
// selection draw's verdicts with it (as the tick's turns begin).
void UseCrowding(World& w);

// The rule changes due at the world's tick, made (the clock has just
// stepped): a change of spin_chance or velocity is also written into every
// record of the table.
void ApplyDueChanges(World& w);

// A change of a rule parameter from a later tick (after the world's) on,
// as if the definition had held it; false for a start parameter or a tick
// already begun. Its value must have passed the definition's checks.
bool AddChange(World& w, WorldChange change);

// The world as a definition now: its start, its rules at tick 0 and every
// change, those added since included.
WorldDef DefinitionOf(const World& w);

// Rebuilds the index of breeding males from the table.
void Reindex(World& w);

// Files the creature in slot i in the index of breeding males, or takes it
// out, as its sex and age now say, with its schedule, and marks the slot
// expired or not, living or not.
void Refile(World& w, int i);

// The same for creature a, which is to go into slot i: the index and the
// schedule, and the slot's marks.
void File(World& w, int i, const _animal& a);

// A new creature of the world at (xt, yt) from genome records M and D, as
// _animal's constructor makes it under the rules in force, a philox world's
// step its heading's cosine and sine (head_philox). Null when memory is
// exhausted; the caller owns the result.
Animal NewCreature(World& w, DNA M, DNA D, int xt, int yt);

// Seeds the population from freshly made genome records.
Outcome Seed(World& w);

// The living creatures, counted as the table changes.
inline std::int32_t LivingNow(const World& w) { return w.living.count(); }

// Counts the living creatures and their mean strength, as a sample does.
void Sample(const World& w, std::int32_t& pop, double& mstr);

// Whether no creature can ever be born again: none of the table lives,
// carries young or is below its old age, and none can be set back below it.
// A conception needs a female and a male both in their breeding window
// (mature < age < old). Ages grow by one a turn, except that the selection
// draw sets a creature's age to its dead age, the expired too: one whose
// old age lies past dead + 1 (the age at its next scan) and which the draw
// may still kill (a chance above 0, or a change of the rules to come) may
// breed again. Otherwise every later tick only moves and ages the records,
// and the population stays 0.
bool Settled(const World& w);

// One tick: the clock, the sample, the histogram, every creature's turn.
Outcome Tick(World& w, Seam& seam);

// The turn of the creature in slot i (the seven steps in order).
Outcome Turn(World& w, Seam& seam, int i);

// Start-up once the screen is in graphics mode: the layout, the seeding.
Outcome StartUp(World& w, Seam& seam);

}  // namespace quorblet
