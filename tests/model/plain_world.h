// A plain, straightforward model of the world's rules, kept apart from the
// program's own code: one struct a creature, the whole table scanned for
// every mating, cos and sin evaluated at every step. Tests compare the
// program's world with it bit for bit; the benchmarks run it side by side.
// Under philox it draws as the documentation of what-if says: each draw the
// next word w of Philox4x64-10 keyed by the seed, random(n) the high word of
// w x n, a dice (w >> 11) x 2^-53, a heading's cosine and sine by the
// documented series.
#pragma once

#include <algorithm>
#include <array>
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
  bool philox = false;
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
  double cos_direction = 1.0, sin_direction = 0.0;  // under philox, set at each turn
};

enum class PlainEnd { None, Full };

class PlainWorld {
 public:
  explicit PlainWorld(std::uint64_t seed, Params params = {}, std::vector<Change> changes = {})
      : p(params), changes_(std::move(changes)), state_(static_cast<std::uint32_t>(seed)), key_(seed) {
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
        if (p.philox) {
          const std::uint64_t m = Word() >> 11;
          c->direction = static_cast<double>(m) / 9007199254740992.0 * 2.0 * std::numbers::pi;
          HeadingOf(m, c->cos_direction, c->sin_direction);
        } else {
          c->direction = Dice() * 2.0 * std::numbers::pi;
        }
      } else if (p.philox) {
        c->x += c->cos_direction * p.velocity;
        c->y += c->sin_direction * p.velocity;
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
          const double k = Dice();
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
      const double u = Dice();
      if (u < p.death_max -
                  (c->strength - p.strength_min) / (p.strength_max - p.strength_min) * (p.death_max - p.death_min) +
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
    if (p.philox) return static_cast<int>((static_cast<unsigned __int128>(Word()) * static_cast<unsigned>(n)) >> 64);
    state_ = state_ * 22695477u + 1u;
    return static_cast<int>(((state_ >> 16) & 0x7FFF) * n / 32768);
  }
  double Dice() {
    if (p.philox) return static_cast<double>(Word() >> 11) / 9007199254740992.0;
    return Random(10000) / 10000.0;
  }
  // Philox4x64-10, a block at a time: the counter steps, then ten rounds.
  std::uint64_t Word() {
    if (used_ == 4) {
      ++counter_;
      std::uint64_t c[4] = {counter_, 0, 0, 0};
      std::uint64_t k0 = key_, k1 = 0;
      for (int round = 0; round < 10; ++round) {
        const unsigned __int128 a = static_cast<unsigned __int128>(0xD2E7470EE14C6C93u) * c[0];
        const unsigned __int128 b = static_cast<unsigned __int128>(0xCA5A826395121157u) * c[2];
        const std::uint64_t next[4] = {static_cast<std::uint64_t>(b >> 64) ^ c[1] ^ k0, static_cast<std::uint64_t>(b),
                                       static_cast<std::uint64_t>(a >> 64) ^ c[3] ^ k1, static_cast<std::uint64_t>(a)};
        std::copy(next, next + 4, c);
        k0 += 0x9E3779B97F4A7C15u;
        k1 += 0xBB67AE8584CAA73Bu;
      }
      std::copy(c, c + 4, block_.begin());
      used_ = 0;
    }
    return block_[used_++];
  }
  // The heading m / 2^53 of a turn: its nearest quarter q and the angle r of
  // the rest, sin r and cos r by their Taylor series (to r^17 and r^18) in
  // r^2, the quarter turning them.
  static void HeadingOf(std::uint64_t m, double& cosine, double& sine) {
    const std::int64_t q = static_cast<std::int64_t>((m + 1125899906842624u) / 2251799813685248u);
    const double r = static_cast<double>(static_cast<std::int64_t>(m) - q * 2251799813685248) *
                     (std::numbers::pi / 4503599627370496.0);
    const double r2 = r * r;
    double s = 0, c = 0, fact = 1;
    double sin_terms[9], cos_terms[10];
    for (int n = 1; n <= 18; ++n) {
      fact *= n;
      const double term = ((n / 2) % 2 == 0 ? 1.0 : -1.0) / fact;
      if (n % 2 == 1) sin_terms[n / 2] = term;
      else cos_terms[n / 2] = term;
    }
    cos_terms[0] = 1.0;
    for (int k = 8; k >= 1; --k) s = s * r2 + sin_terms[k];
    for (int k = 9; k >= 1; --k) c = c * r2 + cos_terms[k];
    const double sin_r = r + r * r2 * s, cos_r = 1.0 + r2 * c;
    const double turned[4][2] = {{cos_r, sin_r}, {-sin_r, cos_r}, {-cos_r, -sin_r}, {sin_r, -cos_r}};
    cosine = turned[q % 4][0];
    sine = turned[q % 4][1];
  }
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
  std::uint64_t key_, counter_ = 0;
  std::array<std::uint64_t, 4> block_{};
  int used_ = 4;
};

}  // namespace quorblet::model
