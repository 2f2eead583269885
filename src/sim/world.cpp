// The world made from its definition, its rules put in force, start-up and
// the seeding, the population sample.
#include "sim/world.h"

#include <algorithm>
#include "sim/chances.h"
#include "sim/seam.h"

namespace quorblet {

namespace {

std::unique_ptr<Lineage> LineageOf(KeptLineage kept, int places) {
  if (kept == KeptLineage::none) return nullptr;
  return std::make_unique<Lineage>(places, kept == KeptLineage::pedigree);
}

}  // namespace

World::World(const WorldDef& definition, std::uint64_t seed, const Measuring& measuring)
    : def(definition),
      rules(definition.rules),
      Greeks(static_cast<std::size_t>(definition.capacity) + kAhead),
      rng(static_cast<std::uint16_t>(seed)),
      stream(seed),
      males(definition.capacity),
      expired(definition.capacity),
      living(definition.capacity),
      found(static_cast<std::size_t>(definition.capacity)),
      measuring(measuring.measures),
      sample_every(measuring.sample_every),
      measure_ticks(measuring.every_tick),
      lineage(LineageOf(measuring.lineage, definition.capacity)) {
  changes = def.changes;
  if (!changes.empty()) tables_.next_change = changes.front().tick;
  UseRules(*this);
}

void UseRules(World& w) {
  const WorldRules& r = w.rules;
  w.tables_.deaths_bound[0] = DrawBound(10000);
  w.tables_.deaths_units[0] = UnitsBelow(1.0);
  if (r.crowding == 0) w.tables_.crowding_chance = 0.0;
  for (int b = 0; b < 19; ++b) {
    const double strength = b / 2.0;
    w.tables_.deaths_chance[b] = DeathChance(r, strength);
    w.tables_.deaths_below[b] = DrawsBelow(w.tables_.deaths_chance[b] + w.tables_.crowding_chance);
    w.tables_.deaths_bound[b + 1] = DrawBound(w.tables_.deaths_below[b]);
    w.tables_.deaths_units[b + 1] = UnitsBelow(w.tables_.deaths_chance[b] + w.tables_.crowding_chance);
    const double conception = ConceptionChance(r, strength);
    w.tables_.conceptions_below[b] = DrawsBelow(conception);
    w.tables_.conceptions_units[b] = UnitsBelow(conception);
  }
  w.males.set_reach(r.mating_distance);
}

void UseCrowding(World& w) {
  const double chance = w.rules.crowding * LivingNow(w) / w.def.capacity;
  if (chance == w.tables_.crowding_chance) return;
  w.tables_.crowding_chance = chance;
  for (int b = 0; b < 19; ++b) {
    w.tables_.deaths_below[b] = DrawsBelow(w.tables_.deaths_chance[b] + chance);
    w.tables_.deaths_bound[b + 1] = DrawBound(w.tables_.deaths_below[b]);
    w.tables_.deaths_units[b + 1] = UnitsBelow(w.tables_.deaths_chance[b] + chance);
  }
}

void ApplyDueChanges(World& w) {
  bool spin = false, velocity = false;
  // The changes are kept by tick: this tick's are found by halving, and the
  // next tick's follow them.
  auto c = std::lower_bound(w.changes.begin(), w.changes.end(), w.time,
                            [](const WorldChange& change, std::int32_t t) { return change.tick < t; });
  for (; c != w.changes.end() && c->tick == w.time; ++c) {
    Put(w.rules, c->param, c->value);
    spin = spin || c->param == Param::spin_chance;
    velocity = velocity || c->param == Param::velocity;
  }
  w.tables_.next_change = c != w.changes.end() ? c->tick : INT32_MAX;
  for (int i = 0; i < w.G; ++i) {
    if (spin) w.Greeks[i]->set_spin_chance(w.rules.spin_chance);
    if (velocity) {
      if (w.philox) w.Greeks[i]->set_philox_velocity(w.rules.velocity);
      else w.Greeks[i]->set_velocity(w.rules.velocity);
    }
  }
  UseRules(w);
}

bool AddChange(World& w, WorldChange change) {
  if (change.tick <= w.time || !Info(change.param).rule) return false;
  InsertChange(w.changes, change);
  if (change.tick < w.tables_.next_change) w.tables_.next_change = change.tick;
  return true;
}

WorldDef DefinitionOf(const World& w) {
  WorldDef d = w.def;
  d.changes = w.changes;
  return d;
}

namespace {

// The seeding, drawing from g (the world's generator).
template <class D>
Outcome SeedWith(World& w, D& g) {
  const WorldDef& d = w.def;
  for (int i = 0; i < d.population; ++i) {
    const DNA mom =
        w.heap.make<_DNA>(static_cast<double>(g.random(d.seed_strengths)), 0, d.mature, d.old, d.dead, d.pregnancy);
    const int sex = g.random(2);  // drawn before the strength
    const double strength = g.random(d.seed_strengths);
    const DNA dad = w.heap.make<_DNA>(strength, sex, d.mature, d.old, d.dead, d.pregnancy);
    const int yt = static_cast<int>(g.dice() * (kArena.y2 - kArena.y1) + kArena.y1);
    const int xt = static_cast<int>(g.dice() * (kArena.x2 - kArena.x1) + kArena.x1);
    const Animal a = (mom && dad) ? NewCreature(w, mom, dad, xt, yt) : nullptr;
    // A failed seed creation takes the out-of-memory stop like every other
    // creation; the records made so far are released with the world.
    if (!a) {
      delete mom;
      delete dad;
      return Outcome::out_of_memory(!mom ? "TempMom" : !dad ? "TempDad" : "Seed");
    }
    w.Greeks[i] = a;
    w.G = static_cast<std::int16_t>(i + 1);
    a->age = g.random(d.seed_ages);
    if (w.lineage) w.lineage->Seeded(i, *a);
    Refile(w, i);
  }
  return {};
}

}  // namespace

Animal NewCreature(World& w, DNA M, DNA D, int xt, int yt) {
  const Animal a = w.heap.make<_animal>(M, D, xt, yt, w.rules);
  if (a && w.philox) a->head_philox(0);
  return a;
}

Outcome Seed(World& w) {
  if (w.philox) return SeedWith(w, WorldDraws::philox(w));
  ClassicDraws g{WorldDraws::classic(w)};
  return SeedWith(w, g);
}

Outcome StartUp(World& w, Seam& seam) {
  seam.PaintLayout(kArena.x1, kArena.y1, kArena.x2, kArena.y2);
  const Outcome o = Seed(w);
  if (w.measuring) BeginMeasures(w);
  return o;
}

void Reindex(World& w) {
  w.males.clear();
  w.expired.clear();
  w.living.clear();
  for (int i = 0; i < w.G; ++i) Refile(w, i);
}

// Kept out of line: inlined into the turns, its look-up of the slot's
// record made the loop keep the slot's offset on the stack at every turn.
[[gnu::noinline]] void Refile(World& w, int i) { File(w, i, *w.Greeks[i]); }

namespace {

// The first age after a's at which its slot is refiled: its breeding window
// opens or closes, it reaches its death age (and no longer lives) or passes
// it (and its slot is expired), or its young are due (the first age past
// conception and pregnancy; the next age when that is past already).
std::int32_t NextRefile(const _animal& a) {
  std::int32_t next = a.next_window_change();
  if (a.dead + 1 > a.age) next = std::min(next, a.dead + 1);
  if (a.dead > a.age) next = std::min(next, static_cast<std::int32_t>(a.dead));
  if (a.pregnant == 1) next = std::min(next, std::max(a.conceived + a.pregnancy + 1, a.age + 1));
  return next;
}

}  // namespace

void File(World& w, int i, const _animal& a) {
  const bool breeding = a.breeding();
  if (a.sex == 1 && breeding) w.males.place(i, a.x, a.y);
  else w.males.remove(i);
  w.males.schedule(i, NextRefile(a), a.sex == 0 && breeding);
  w.expired.put(i, a.expired());
  w.living.put(i, a.living());
  if (w.lineage) [[unlikely]]
    w.lineage->Filed(i, a.living(), w.time);
}

void Sample(const World& w, std::int32_t& pop, double& mstr) {
  pop = 0;
  for (int i = 0; i < w.G; ++i) pop += w.Greeks[i]->living() ? 1 : 0;
  mstr = 0.0;
  for (int i = 0; i < w.G; ++i) {
    if (w.Greeks[i]->living()) mstr += w.Greeks[i]->strength / pop;
  }
}

namespace {

// Whether the selection draw may still kill a: its chance is above 0 now,
// or a change of the rules is still to come. Crowding adds nothing to it
// once nobody lives.
bool MayBeKilled(const World& w, const _animal& a) {
  if (w.tables().next_change != INT32_MAX) return true;
  if (a.strength_bin >= 0) return w.tables().deaths_chance[a.strength_bin] > 0.0;
  return DeathChance(w.rules, a.strength) > 0.0;
}

}  // namespace

bool Settled(const World& w) {
  for (int i = 0; i < w.G; ++i) {
    const _animal& a = *w.Greeks[i];
    if (a.living() || a.pregnant != 0 || a.age < a.old) return false;
    // A kill sets the age back to dead, and the next turn's scan comes at
    // dead + 1: below old, the creature breeds again.
    if (a.old > a.dead + 1 && MayBeKilled(w, a)) return false;
  }
  return true;
}

}  // namespace quorblet
