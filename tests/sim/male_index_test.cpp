// The index of males against a plain list of the same males: whatever the
// moves, births and crowding, near() finds exactly the males a look at every
// one of them finds.
#include "sim/male_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace quorblet {
namespace {

constexpr int kSlots = 700;

struct Plain {
  std::vector<std::optional<std::pair<double, double>>> at =
      std::vector<std::optional<std::pair<double, double>>>(kSlots);
  double reach = 12.0;

  // The rule as it reads: the distance below the reach.
  std::vector<int> Near(double x, double y) const {
    std::vector<int> found;
    for (int s = 0; s < kSlots; ++s) {
      if (!at[s]) continue;
      const double dx = at[s]->first - x, dy = at[s]->second - y;
      if (std::sqrt(dx * dx + dy * dy) < reach) found.push_back(s);
    }
    return found;
  }
};

std::vector<int> Near(const MaleIndex& index, double x, double y, bool any = false) {
  std::vector<std::int16_t> out(kSlots);
  const int n = any ? index.near_any(x, y, out.data()) : index.near(x, y, out.data());
  std::vector<int> found(out.begin(), out.begin() + n);
  std::sort(found.begin(), found.end());
  return found;
}

// Random places in a small square (crowding a few cells, so that they chain
// many groups) or anywhere in the arena, moves of at most a pixel or jumps,
// slots filed, moved and taken out in any order.
void Exercise(double spread, unsigned seed, double reach = 12.0) {
  auto index = std::make_unique<MaleIndex>(kSlots);
  index->set_reach(reach);
  Plain plain;
  plain.reach = reach;
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> place(0.0, spread), step(-1.0, 1.0), unit(0.0, 1.0);
  std::uniform_int_distribution<int> slot(0, kSlots - 1);
  auto anywhere = [&] { return std::pair{210.0 + place(rng), 110.0 + place(rng) * 179.0 / 208.0}; };
  for (int op = 0; op < 20000; ++op) {
    const int s = slot(rng);
    const double what = unit(rng);
    if (what < 0.45) {
      auto [x, y] = anywhere();
      if (plain.at[s] && what < 0.35) {
        x = plain.at[s]->first + step(rng);
        y = plain.at[s]->second + step(rng);
      }
      if (plain.at[s]) index->follow(s, wide::Make(x, y));
      else index->place(s, x, y);
      plain.at[s] = std::pair{x, y};
    } else if (what < 0.6) {
      index->remove(s);
      plain.at[s].reset();
    } else if (!plain.at[s]) {
      // A slot that is not filed moves without being filed.
      const auto [x, y] = anywhere();
      index->follow(s, wide::Make(x, y));
    }
    if (op % 50 == 0) {
      const auto [x, y] = anywhere();
      ASSERT_TRUE(MaleIndex::covers(x, y));
      if (index->reaches()) {
        ASSERT_EQ(Near(*index, x, y), plain.Near(x, y)) << "operation " << op;
      }
      ASSERT_EQ(Near(*index, x, y, true), plain.Near(x, y)) << "operation " << op;
      // Anywhere at all, past the cells too.
      const double fx = 100.0 + 400.0 * unit(rng), fy = 50.0 + 350.0 * unit(rng);
      ASSERT_EQ(Near(*index, fx, fy, true), plain.Near(fx, fy)) << "operation " << op;
    }
  }
}

TEST(MaleIndex, FindsExactlyTheMalesWithinReach) {
  for (unsigned seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE(seed);
    Exercise(208.0, seed);  // the whole arena
    Exercise(30.0, seed);   // a few cells, crowded with hundreds of males
  }
}

// Any mating distance; a square whose root lands exactly on the distance is
// out.
TEST(MaleIndex, FindsExactlyTheMalesWithinAnyReach) {
  for (const double reach : {0.0, 0.3, 5.5, 7.1, 11.999999999999998, 12.5, 30.0, 300.0}) {
    SCOPED_TRACE(reach);
    Exercise(30.0, 4, reach);
  }
  auto index = std::make_unique<MaleIndex>(kSlots);
  index->set_reach(5.0);
  index->place(0, 303.0, 204.0);  // 5 from (300, 200): not nearer than 5
  index->place(1, 303.0, 203.9999999999999);
  EXPECT_EQ(Near(*index, 300.0, 200.0), std::vector<int>{1});
  EXPECT_EQ(Near(*index, 300.0, 200.0, true), std::vector<int>{1});
  index->set_reach(12.5);
  EXPECT_FALSE(index->reaches());
  EXPECT_EQ(Near(*index, 300.0, 200.0, true), (std::vector<int>{0, 1}));
}

TEST(MaleIndex, EveryMaleInOneCellAndOutAgain) {
  auto index = std::make_unique<MaleIndex>(kSlots);
  for (int s = 0; s < kSlots; ++s) index->place(s, 300.0 + s * 1e-3, 200.0);
  EXPECT_EQ(Near(*index, 300.0, 200.0).size(), 700u);
  // Out from the middle, the end and the front of the cell's groups.
  for (int s = 350; s < 700; ++s) index->remove(s);
  for (int s = 0; s < 100; ++s) index->remove(s);
  const std::vector<int> left = Near(*index, 300.0, 200.0);
  ASSERT_EQ(left.size(), 250u);
  EXPECT_EQ(left.front(), 100);
  EXPECT_EQ(left.back(), 349);
  // The groups returned are used again.
  for (int s = 350; s < 700; ++s) index->place(s, 330.0, 230.0);
  EXPECT_EQ(Near(*index, 330.0, 230.0).size(), 350u);
  EXPECT_EQ(Near(*index, 300.0, 200.0).size(), 250u);
}

}  // namespace
}  // namespace quorblet
