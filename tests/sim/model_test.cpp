// The program's world against the plain model, bit for bit, tick by tick.
#include <gtest/gtest.h>

#include "../model/plain_world.h"
#include "sim/seam.h"
#include "sim/world.h"

namespace quorblet {
namespace {

void ExpectSameTable(const World& w, const model::PlainWorld& p, int seed) {
  ASSERT_EQ(static_cast<std::size_t>(w.G), p.table.size()) << "seed " << seed << " tick " << w.time;
  for (int i = 0; i < w.G; ++i) {
    const _animal& a = *w.Greeks[i];
    const model::Creature& c = p.table[i];
    ASSERT_EQ(a.x, c.x) << "seed " << seed << " tick " << w.time << " slot " << i;
    ASSERT_EQ(a.y, c.y);
    ASSERT_EQ(a.direction, c.direction);
    ASSERT_EQ(a.age, c.age);
    ASSERT_EQ(a.pregnant, c.pregnant);
    ASSERT_EQ(a.strength, c.strength);
    ASSERT_EQ(a.sex, c.sex);
  }
}

TEST(Model, WholeRunsMatchThePlainModel) {
  for (int seed : {1, 2, 3, 1234, 65535}) {
    World w;
    w.rng.srand(static_cast<std::uint16_t>(seed));
    model::PlainWorld p(static_cast<std::uint16_t>(seed));
    NoSeam seam;
    Outcome o = Seed(w);
    ExpectSameTable(w, p, seed);
    model::PlainEnd pe = model::PlainEnd::None;
    while (o.running() && w.time < 20000) {
      o = Tick(w, seam);
      pe = p.Tick();
      if (w.time % 75 == 0) {
        ASSERT_EQ(w.Pop, p.pop);
        ASSERT_EQ(w.MStr, p.mstr);
      }
      if (w.time % 500 == 0 || !o.running()) ExpectSameTable(w, p, seed);
    }
    EXPECT_EQ(o.end == End::Full, pe == model::PlainEnd::Full) << seed;
    EXPECT_EQ(w.time, p.time);
  }
}

}  // namespace
}  // namespace quorblet
