// The pedigree a world keeps: it changes nothing of the run, and every row
// is the creature's own (its parents, its genes from theirs, its birth and
// death ticks as the table shows them, its young counted); kept without the
// rows, the table's kin is theirs.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "common/world_cases.h"
#include "sim/seam.h"
#include "sim/world.h"

namespace quorblet {
namespace {

TEST(Lineage, ChangesNothingAndNamesEachCreaturesParents) {
  const Case cases[] = {{"classic, fills", WorldDef{}, 3, 9000},
                        {"classic, dies out", WorldDef{}, 7, 17000},
                        {"random mating, large table", Def({{"mating_exponent", "0"}, {"capacity", "2000"}}), 5, 4000},
                        {"seeded past the death age", Def({{"seed_ages", "6000"}}), 9, 3000}};
  for (const Case& c : cases) {
    World kept(c.def, c.seed, {.lineage = KeptLineage::pedigree}), plain(c.def, c.seed),
        table(c.def, c.seed, {.lineage = KeptLineage::table});
    NoSeam seam;
    ASSERT_TRUE(StartUp(kept, seam).running());
    ASSERT_TRUE(StartUp(plain, seam).running());
    ASSERT_TRUE(StartUp(table, seam).running());
    // The table's kin, kept without the rows, is the rows' for every
    // creature in the table.
    const auto same_kin = [&] {
      for (int i = 0; i < kept.G; ++i) {
        const Kin& k = table.lineage->KinAt(i);
        const PedigreeRow& r = kept.lineage->rows()[static_cast<std::size_t>(k.id - 1)];
        ASSERT_EQ(k.id, kept.lineage->IdAt(i)) << c.what << " slot " << i;
        ASSERT_EQ(k, (Kin{k.id, r.mother, r.father, r.children})) << c.what << " slot " << i << " tick " << kept.time;
      }
    };
    // The deaths the table shows, tick by tick: id -> tick first found not living.
    std::map<std::int64_t, std::int32_t> deaths;
    const auto look = [&] {
      for (int i = 0; i < kept.G; ++i) {
        const std::int64_t id = kept.lineage->IdAt(i);
        if (!kept.Greeks[i]->living()) deaths.emplace(id, kept.time);
      }
    };
    look();
    Outcome o;
    while (kept.time < c.ticks && o.running()) {
      o = Tick(kept, seam);
      ASSERT_EQ(Tick(plain, seam).end, o.end) << c.what;
      ASSERT_EQ(WorldDraws::classic(kept).state(), WorldDraws::classic(plain).state())
          << c.what << " tick " << kept.time;
      ASSERT_EQ(Tick(table, seam).end, o.end) << c.what;
      look();
      if (kept.time % 500 == 0) same_kin();
    }
    same_kin();
    EXPECT_TRUE(table.lineage->rows().empty());
    const std::vector<PedigreeRow>& rows = kept.lineage->rows();
    ASSERT_EQ(static_cast<std::int64_t>(rows.size()), c.def.population + kept.births) << c.what;
    std::vector<std::int32_t> children(rows.size(), 0);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const PedigreeRow& r = rows[k];
      const std::int64_t id = static_cast<std::int64_t>(k) + 1;
      if (id <= c.def.population) {
        EXPECT_EQ(r.born, 0) << c.what;
        EXPECT_EQ(r.mother, 0) << c.what;
        EXPECT_EQ(r.father, 0) << c.what;
        continue;
      }
      ASSERT_GT(r.mother, 0) << c.what << " id " << id;
      ASSERT_GT(r.father, 0) << c.what << " id " << id;
      ASSERT_LT(r.mother, id);
      ASSERT_LT(r.father, id);
      EXPECT_GE(r.born, rows[k - 1].born) << "ids in order of birth";
      const PedigreeRow& mother = rows[static_cast<std::size_t>(r.mother - 1)];
      const PedigreeRow& father = rows[static_cast<std::size_t>(r.father - 1)];
      EXPECT_EQ(mother.sex, 0) << c.what << " id " << id;
      EXPECT_EQ(father.sex, 1) << c.what << " id " << id;
      // Without mutation each gene is one of the parent's two.
      EXPECT_TRUE(r.mom_allele == mother.mom_allele || r.mom_allele == mother.dad_allele) << c.what << " id " << id;
      EXPECT_TRUE(r.dad_allele == father.mom_allele || r.dad_allele == father.dad_allele) << c.what << " id " << id;
      EXPECT_EQ(r.strength, (r.mom_allele + r.dad_allele) / 2.0);
      children[static_cast<std::size_t>(r.mother - 1)] += 1;
      children[static_cast<std::size_t>(r.father - 1)] += 1;
    }
    std::int64_t living = 0;
    for (std::size_t k = 0; k < rows.size(); ++k) {
      EXPECT_EQ(rows[k].children, children[k]) << c.what << " id " << k + 1;
      living += rows[k].died < 0;
      // Each death the table showed is the row's (one born and gone within
      // a tick was not seen).
      if (const auto d = deaths.find(static_cast<std::int64_t>(k) + 1); d != deaths.end()) {
        EXPECT_EQ(rows[k].died, d->second) << c.what << " id " << k + 1;
      }
    }
    EXPECT_EQ(living, LivingNow(kept)) << c.what;
    for (int i = 0; i < kept.G; ++i) {
      const PedigreeRow& r = rows[static_cast<std::size_t>(kept.lineage->IdAt(i) - 1)];
      EXPECT_EQ(r.died < 0, kept.Greeks[i]->living()) << c.what << " slot " << i;
      EXPECT_EQ(r.sex, kept.Greeks[i]->sex);
    }
    EXPECT_GT(deaths.size(), 0u) << c.what;
  }
}

}  // namespace
}  // namespace quorblet
