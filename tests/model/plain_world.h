// A plain, straightforward model of the world's rules, kept apart from the
// program's own code: one struct a creature, the whole table scanned for
// every mating, cos and sin evaluated at every step. Tests compare the
// program's world with it bit for bit; the benchmarks run it side by side.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace quorblet::model {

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
  explicit PlainWorld(std::uint16_t seed) : state_(seed) {
    for (int i = 0; i < 200; ++i) {
      Genes mom{static_cast<double>(Random(10)), 0};
      const int sex = Random(2);
      Genes dad{static_cast<double>(Random(10)), sex};
      const int yt = static_cast<int>(Dice() * (289 - 110) + 110);
      const int xt = static_cast<int>(Dice() * (418 - 210) + 210);
      table.push_back(Make(mom, dad, xt, yt));
      table.back().age = Random(3000);
    }
  }

  // One tick; returns Full when a birth finds no room.
  PlainEnd Tick() {
    ++time;
    if (time % 75 == 0) {
      pop = 0;
      for (const Creature& c : table) pop += c.age < 6500;
      mstr = 0;
      for (const Creature& c : table)
        if (c.age < 6500) mstr += c.strength / pop;
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
      Creature* c = &table[i];
      c->x = std::min(std::max(c->x, 210.0), 418.0);
      c->y = std::min(std::max(c->y, 110.0), 289.0);
      if (Dice() < 0.05) {
        c->direction = Dice() * 2.0 * std::numbers::pi;
      } else {
        c->x += std::cos(c->direction) * 1.0;
        c->y += std::sin(c->direction) * 1.0;
      }
      c->age += 1;
      if (c->sex == 0 && 1800 < c->age && c->age < 3800 && !c->pregnant) {
        for (std::size_t j = 0; j < table.size(); ++j) {
          const Creature& m = table[j];
          if (m.sex != 1 || !(1800 < m.age && m.age < 3800)) continue;
          if (!(std::sqrt((m.x - c->x) * (m.x - c->x) + (m.y - c->y) * (m.y - c->y)) < 12.0)) continue;
          const double k = Random(10000) / 10000.0;
          if (k < std::pow(1.0 / (std::fabs(c->strength - m.strength) + 1.0), 8.0)) {
            c->conceived = c->age;
            c->pregnant = 1;
            c->baby_mom = Gamete(*c);
            c->baby_dad = Gamete(m);
          }
        }
      }
      if (c->pregnant && c->conceived + 75 < c->age) {
        c->pregnant = 0;
        const Creature baby = Make(c->baby_mom, c->baby_dad, static_cast<int>(c->x), static_cast<int>(c->y));
        std::size_t slot = 0;
        while (slot < table.size() && !(table[slot].age > 6500)) ++slot;
        if (slot < table.size()) {
          table[slot] = baby;
        } else if (table.size() < 700) {
          table.push_back(baby);
          c = &table[i];
        } else {
          return PlainEnd::Full;
        }
      }
      const double u = Random(10000) / 10000.0;
      if (u < 0.001 - (c->strength - 0.0) / (9.0 - 0.0) * (0.001 - 0.0)) {
        c->age = 6500;
        c->pregnant = 0;
      }
    }
    return PlainEnd::None;
  }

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
  Genes Gamete(const Creature& p) {
    const double st = Random(2) ? p.dad.strength : p.mom.strength;
    const int sx = Random(2) ? p.dad.sex : p.mom.sex;
    for (int gene = 0; gene < 4; ++gene) Random(2);  // timing genes: equal in every record
    return {static_cast<double>(static_cast<int>(st)), sx};
  }
  static Creature Make(Genes mom, Genes dad, int x, int y) {
    Creature c{mom, dad};
    c.sex = mom.sex + dad.sex;
    c.strength = (dad.strength + mom.strength) / 2.0;
    c.x = x;
    c.y = y;
    return c;
  }

  std::uint32_t state_;
};

}  // namespace quorblet::model
