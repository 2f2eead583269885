// What the inspector shows of a creature: the values of the batch runner's
// dump row of its slot, the tick of its conception, and the lines of text.
#include "explore/creature_view.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "reference_run.h"

namespace quorblet {
namespace {

using testing::DumpOf;
using testing::ReferenceRun;

// With the header dropped, the row at index i is the one for slot i.
std::vector<std::string> Rows(const std::string& dump) {
  std::vector<std::string> rows;
  std::istringstream in(dump);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) rows.push_back(line);
  return rows;
}

// An empty field between commas is kept, but one after a trailing comma is lost, which would show
// up in the check for 12 columns.
std::vector<std::string> Columns(const std::string& row) {
  std::vector<std::string> out;
  std::istringstream in(row);
  std::string c;
  while (std::getline(in, c, ',')) out.push_back(c);
  return out;
}

// Seventeen significant digits are enough to tell any two different doubles apart, so equal text
// means the value was carried over without rounding.
std::string G17(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

TEST(CreatureView, EveryValueTheDumpListsIsThatOfTheDumpsRowOfTheSlot) {
  // Early, while pregnancies are about, and late in a run near its full end.
  for (const auto& [seed, ticks] : {std::pair{1, 2500}, std::pair{4242, 4000}, std::pair{287, 7300}}) {
    const ReferenceRun run(seed, ticks);
    const auto rows = Rows(DumpOf(*run.w));
    // One row for each living slot; this also keeps rows[slot] below within bounds.
    ASSERT_EQ(static_cast<int>(rows.size()), run.w->G);
    int pregnant = 0;
    for (int slot = 0; slot < run.w->G; ++slot) {
      const auto v = ViewOf(*run.w, slot);
      ASSERT_TRUE(v);
      const auto c = Columns(rows[slot]);
      ASSERT_EQ(c.size(), 12u);
      const std::string where = "seed " + std::to_string(seed) + " slot " + std::to_string(slot);
      EXPECT_EQ(std::to_string(v->slot), c[0]) << where;
      EXPECT_EQ(std::to_string(v->sex), c[1]) << where;
      EXPECT_EQ(G17(v->strength), c[2]) << where;
      EXPECT_EQ(std::to_string(v->age), c[3]) << where;
      EXPECT_EQ(v->pregnant ? "1" : "0", c[4]) << where;
      EXPECT_EQ(G17(v->mom.Strength), c[8]) << where;
      EXPECT_EQ(std::to_string(v->mom.Sex), c[9]) << where;
      EXPECT_EQ(G17(v->dad.Strength), c[10]) << where;
      EXPECT_EQ(std::to_string(v->dad.Sex), c[11]) << where;
      pregnant += v->pregnant;
    }
    EXPECT_GT(pregnant, 0) << "seed " << seed << " has pregnancies to show";
    // Valid slots run from 0 to G - 1; both neighbours of that range must give an empty result.
    EXPECT_FALSE(ViewOf(*run.w, run.w->G));
    EXPECT_FALSE(ViewOf(*run.w, -1));
  }
}

TEST(CreatureView, TheTickConceivedIsTheTickAfterWhichThePregnancyWasFirstSeen) {
  // The run watched tick by tick: each slot's last change to pregnant.
  World w(WorldDef{}, 4242);
  HeadlessBackend backend;
  Machine m(backend);
  DisplaySeam seam(m);
  const char* place = nullptr;
  EXPECT_TRUE(seam.GraphicsInit(&place));
  ASSERT_TRUE(StartUp(w, seam).running());
  // Keyed by creature rather than slot, so an entry still applies if its creature sits in another
  // slot later.
  std::map<const _animal*, std::int32_t> since;
  for (int t = 0; t < 3000; ++t) {
    std::map<const _animal*, bool> before;
    // The states have to be noted before the tick, since the tick itself changes them.
    for (int i = 0; i < w.G; ++i) before[w.Greeks[i]] = w.Greeks[i]->pregnant == 1;
    ASSERT_TRUE(Tick(w, seam).running());
    for (int i = 0; i < w.G; ++i) {
      const _animal* a = w.Greeks[i];
      // A creature that was not there before the tick has no entry, and the lookup then yields
      // false. A later conception overwrites an earlier one, leaving the most recent.
      if (a->pregnant == 1 && !before[a]) since[a] = w.time;
    }
  }
  int checked = 0;
  for (int i = 0; i < w.G; ++i) {
    const auto v = ViewOf(w, i);
    ASSERT_TRUE(v);
    if (!v->pregnant) continue;
    ++checked;
    // The view has to work this tick out from the creature's age, whereas the map saw it happen.
    // at() throws if a pregnancy was never observed to begin.
    EXPECT_EQ(v->conceived_tick, since.at(w.Greeks[i])) << "slot " << i;
    EXPECT_EQ(v->conceived_age, w.Greeks[i]->conceived) << "slot " << i;
    EXPECT_EQ(v->stage, Stage::pregnant);
  }
  // Guards against a run that ends with hardly any pregnancies, where the loop would pass without
  // testing much.
  EXPECT_GT(checked, 5);
}

// The arguments of a gene record are strength, sex, mature, old, dead and pregnancy, in the order
// the lines list them. The conceived tick follows from the ages: 2010 - 1990 = 20 ticks ago, so
// 5000 - 20 = 4980. The mother's 1800 against the father's 1801 would reveal swapped gene columns.
TEST(CreatureView, LinesShowTheRecordAndTheGenesSideBySide) {
  World w(WorldDef{}, 1);
  // A pregnant female of strength 4.5 from records of 3 and 6, conceived at
  // age 1990, now 2010 in tick 5000; her gametes carry 3 and 8.
  auto* a = new _animal(new _DNA(3, 0, 1800, 3800, 6500, 75), new _DNA(6, 0, 1801, 3800, 6500, 75), 250, 150);
  a->age = 2010;
  a->pregnant = 1;
  a->conceived = 1990;
  a->BabyMom = new _DNA(3, 0, 1800, 3800, 6500, 75);
  a->BabyDad = new _DNA(8, 1, 1800, 3800, 6500, 75);
  w.Greeks[0] = new _animal(new _DNA(1, 0, 1800, 3800, 6500, 75), new _DNA(1, 1, 1800, 3800, 6500, 75), 220, 120);
  w.Greeks[1] = a;
  // The slots are filled by hand without a start-up, so the count must be set too, or slot 1 would
  // lie outside the range the view accepts.
  w.G = 2;
  w.time = 5000;
  const auto v = ViewOf(w, 1);
  ASSERT_TRUE(v);
  const std::vector<std::string> want = {
      "Slot 1",
      "Sex              female",
      "Stage          pregnant",
      "Age                2010",
      "Mature at          1800",
      "Old at             3800",
      "Dead at            6500",
      "Strength            4.5",
      "Pregnancy            75",
      "Conceived tick     4980",
      "          at age   1990",
      "",
      "Genes        Mom    Dad",
      "Strength       3      6",
      "Sex            0      0",
      "Mature      1800   1801",
      "Old         3800   3800",
      "Dead        6500   6500",
      "Pregnancy     75     75",
      "",
      "Gametes      own   mate",
      "Strength       3      8",
      "Sex            0      1",
      "Mature      1800   1800",
      "Old         3800   3800",
      "Dead        6500   6500",
      "Pregnancy     75     75",
  };
  EXPECT_EQ(ViewLines(*v), want);
  // Each line has to fit the view's fixed width, so a longer label or value needs this limit
  // checked.
  for (const std::string& line : ViewLines(*v)) EXPECT_LE(static_cast<int>(line.size()), kViewColumns) << line;

  // The male of slot 0, young: no conception, no gametes.
  const auto m = ViewOf(w, 0);
  ASSERT_TRUE(m);
  const auto lines = ViewLines(*m);
  // The pregnant creature's 27 lines less the second conception line and the eight of the gametes
  // block, its blank line included.
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[1], "Sex                male");
  EXPECT_EQ(lines[2], "Stage             young");
  EXPECT_EQ(lines[9], "Conceived             -");
}

// With the world's lineage the lines name the creature, its parents and its
// young after its conception (those of its pedigree row), the rest as
// without it.
TEST(CreatureView, LinesNameItsIdParentsAndYoungWhenTheWorldKeepsThem) {
  const ReferenceRun run(4242, 4000);
  // Same seed and tick count as the watched run, once without lineage for the common lines and
  // once with the pedigree for the expected family values.
  World plain(WorldDef{}, 4242), pedigree(WorldDef{}, 4242, {.lineage = KeptLineage::pedigree});
  NoSeam seam;
  RunBatch(plain, seam, 4000, nullptr);
  RunBatch(pedigree, seam, 4000, nullptr);
  const std::vector<PedigreeRow>& rows = pedigree.lineage->rows();
  int seeded = 0, born = 0;
  for (int slot = 0; slot < run.w->G; ++slot) {
    const auto v = ViewOf(*run.w, slot);
    const auto without = ViewOf(plain, slot);
    // The plain world must have no kin; otherwise its lines would already hold the four that are
    // inserted below.
    ASSERT_TRUE(v && v->kin && without && !without->kin);
    // Ids count from 1 while the rows start at index 0.
    const PedigreeRow& r = rows.at(static_cast<std::size_t>(v->kin->id - 1));
    std::vector<std::string> lines = ViewLines(*without);
    // The family lines go right after the conception and before the blank line. Conception takes
    // two lines for a pregnant creature and one otherwise, hence index 11 or 10.
    const auto at = lines.begin() + (v->pregnant ? 11 : 10);
    // A parent id of 0 means there is none, as for a creature the world was seeded with, and shows
    // as a dash.
    const auto id = [](std::int64_t n) { return n > 0 ? std::to_string(n) : std::string("-"); };
    const std::string pad(23, ' ');
    // Builds a line of 23 columns with the name at the left and the value flush right. Each
    // replacement is as long as what it replaces, so the width stays the same.
    const auto line = [&](const std::string& name, const std::string& value) {
      std::string s = pad;
      s.replace(0, name.size(), name);
      return s.replace(23 - value.size(), value.size(), value);
    };
    lines.insert(at, {line("Id", id(v->kin->id)), line("Mother", id(r.mother)), line("Father", id(r.father)),
                      line("Children", std::to_string(r.children))});
    EXPECT_EQ(ViewLines(*v), lines) << "slot " << slot;
    (r.mother == 0 ? seeded : born) += 1;
  }
  // Both kinds must occur, so that dashes and real parent ids are each compared at least once.
  EXPECT_GT(seeded, 0);
  EXPECT_GT(born, 0);
}

// Each bound belongs to the later stage: 1799 is young and 1800 adult, 3799 adult and 3800 old.
// For a female, pregnancy outranks age, so she reads as pregnant at 1799 and at 3900 alike.
TEST(CreatureView, StagesFollowTheIconsBounds) {
  // Both gene records carry the same ages, so the creature's bounds are 1800 and 3800 whichever
  // parent they come from. The loop then overwrites sex, age and pregnancy on this one creature.
  auto a = std::make_unique<_animal>(new _DNA(5, 0, 1800, 3800, 6500, 75), new _DNA(5, 1, 1800, 3800, 6500, 75), 0, 0);
  const struct {
    int sex, age, pregnant;
    Stage stage;
  } cases[] = {
      {1, 1799, 0, Stage::young}, {1, 1800, 0, Stage::adult},    {1, 3799, 0, Stage::adult},
      {1, 3800, 0, Stage::old},   {0, 1799, 1, Stage::pregnant}, {0, 3900, 1, Stage::pregnant},
      {1, 2000, 1, Stage::adult},  // pregnant is looked at only for females
      {0, 2000, 0, Stage::adult},
  };
  for (const auto& c : cases) {
    a->sex = static_cast<std::int16_t>(c.sex);
    a->age = c.age;
    a->pregnant = static_cast<std::int16_t>(c.pregnant);
    EXPECT_EQ(StageOf(*a), c.stage) << c.sex << " " << c.age << " " << c.pregnant;
  }
}

}  // namespace
}  // namespace quorblet
