// A plain, straightforward model of the world's rules, kept apart from the
// program's own code: one struct a creature, the whole table scanned for
// every mating, cos and sin evaluated at every step. Tests compare the
// program's world with it bit for bit; the benchmarks run it side by side.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>
#include <vector>

namespace quorblet::model {

// The world's parameters as the model reads them: its own copy of the
// names and the classic world's values, kept apart from the program's.
struct Params {
  int population = 200, capacity = 700, seed_strengths = 10, seed_ages = 3000;
  int mature = 1800, old = 3800, dead = 6500, pregnancy = 75;
  double spin_chance = 0.05, velocity = 1.0, mating_distance = 12, mating_exponent = 8;
  double death_max = 0.001, death_min = 0, strength_min = 0, strength_max = 9;
  double mutation = 0;
  int mutation_step = 1;
  bool lose_when_full = false;  // a birth into a full table is lost (else the run ends)
  double crowding = 0;          // extra death chance crowding * living / capacity
};

// A new value of one rule parameter from a tick on: set applies it.
struct Change {
  std::int32_t tick;
  void (*set)(Params&, double);
  double value;
};

struct Genes {
  double strength;
  int sex;
};

struct Creature {
  Genes mom, dad, baby_mom{}, baby_dad{};
  int sex = 0;
  double strength = 0.0;
  std::int32_t age = 0, conceived = 0;
  int pregnant = 0;
  double x = 0.0, y = 0.0, direction = 0.0;
};

enum class PlainEnd { None, Full };

class PlainWorld {
 public:
  explicit PlainWorld(std::uint16_t seed, Params params = {}, std::vector<Change> changes = {})
      : p(params), changes_(std::move(changes)), state_(seed) {
    for (int i = 0; i < p.population; ++i) {
      Genes mom{static_cast<double>(Random(p.seed_strengths)), 0};
      const int sex = Random(2);
      Genes dad{static_cast<double>(Random(p.seed_strengths)), sex};
      const int yt = static_cast<int>(Dice() * (289 - 110) + 110);
      const int xt = static_cast<int>(Dice() * (418 - 210) + 210);
      table.push_back(Make(mom, dad, xt, yt));
      table.back().age = Random(p.seed_ages);
    }
  }

  // One tick; returns Full when a birth finds no room.
  PlainEnd Tick() {
    ++time;
    for (const Change& c : changes_)
      if (c.tick == time) c.set(p, c.value);
    if (time % 75 == 0) {
      pop = 0;
      for (const Creature& c : table) pop += c.age < p.dead;
      mstr = 0;
      for (const Creature& c : table)
        if (c.age < p.dead) mstr += c.strength / pop;
    }
    // Crowding counts the living once, before the turns.
    int living = 0;
    for (const Creature& c : table) living += c.age < p.dead;
    const double crowded = p.crowding * living / p.capacity;
    for (std::size_t i = 0; i < table.size(); ++i) {
      Creature* c = &table[i];
      c->x = std::min(std::max(c->x, 210.0), 418.0);
      c->y = std::min(std::max(c->y, 110.0), 289.0);
      if (Dice() < p.spin_chance) {
        c->direction = Dice() * 2.0 * std::numbers::pi;
      } else {
        c->x += std::cos(c->direction) * p.velocity;
        c->y += std::sin(c->direction) * p.velocity;
      }
      c->age += 1;
      if (c->sex == 0 && p.mature < c->age && c->age < p.old && !c->pregnant) {
        for (std::size_t j = 0; j < table.size(); ++j) {
          const Creature& m = table[j];
          if (m.sex != 1 || !(p.mature < m.age && m.age < p.old)) continue;
          if (!(std::sqrt((m.x - c->x) * (m.x - c->x) + (m.y - c->y) * (m.y - c->y)) < p.mating_distance)) continue;
          const double k = Random(10000) / 10000.0;
          if (k < std::pow(1.0 / (std::fabs(c->strength - m.strength) + 1.0), p.mating_exponent)) {
            c->conceived = c->age;
            c->pregnant = 1;
            c->baby_mom = Gamete(*c);
            c->baby_dad = Gamete(m);
          }
        }
      }
      if (c->pregnant && c->conceived + p.pregnancy < c->age) {
        c->pregnant = 0;
        const Creature baby = Make(c->baby_mom, c->baby_dad, static_cast<int>(c->x), static_cast<int>(c->y));
        std::size_t slot = 0;
        while (slot < table.size() && !(table[slot].age > p.dead)) ++slot;
        if (slot < table.size()) {
          table[slot] = baby;
        } else if (table.size() < static_cast<std::size_t>(p.capacity)) {
          table.push_back(baby);
        } else if (!p.lose_when_full) {
          return PlainEnd::Full;
        }
        // What follows is slot i's: the newborn's when the mother, past
        // her death age, was the first expired slot.
        c = &table[i];
      }
      const double u = Random(10000) / 10000.0;
      if (u < p.death_max - (c->strength - p.strength_min) / (p.strength_max - p.strength_min) *
                                (p.death_max - p.death_min) +
                   crowded) {
        c->age = p.dead;
        c->pregnant = 0;
      }
    }
    return PlainEnd::None;
  }

  Params p;  // as they stand at this tick
  std::vector<Creature> table;
  std::int32_t time = 0;
  std::int32_t pop = 0;
  double mstr = 0;

 private:
  int Random(int n) {
    state_ = state_ * 22695477u + 1u;
    return static_cast<int>(((state_ >> 16) & 0x7FFF) * n / 32768);
  }
  double Dice() { return Random(10000) / 10000.0; }
  Genes Gamete(const Creature& parent) {
    const double st = Random(2) ? parent.dad.strength : parent.mom.strength;
    const int sx = Random(2) ? parent.dad.sex : parent.mom.sex;
    for (int gene = 0; gene < 4; ++gene) Random(2);  // timing genes: equal in every record
    int passed = static_cast<int>(st);
    if (p.mutation > 0 && Dice() < p.mutation) {
      passed += Random(2) == 1 ? p.mutation_step : -p.mutation_step;
      passed = std::min(std::max(passed, 0), 9);
    }
    return {static_cast<double>(passed), sx};
  }
  static Creature Make(Genes mom, Genes dad, int x, int y) {
    Creature c{mom, dad};
    c.sex = mom.sex + dad.sex;
    c.strength = (dad.strength + mom.strength) / 2.0;
    c.x = x;
    c.y = y;
    return c;
  }

  std::vector<Change> changes_;
  std::uint32_t state_;
};

}  // namespace quorblet::model
