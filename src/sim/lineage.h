// Who each creature is and whose young it is: an id for every creature (the
// seed creatures 1 to population in the order they are seeded, then each
// newborn in order of birth), its mother's and its father's, the ticks it
// was born and died in, and how many young it has had. A world keeps them
// only when it is asked to (World::lineage, set before start-up); they
// draw nothing and change no order, so a world that keeps them runs
// exactly as one that does not.
//
// A creature dies in the tick it stops living (its age reaches its death
// age, or the selection draw kills it), and never lives again; a seed
// creature seeded past its death age died at tick 0. Its father is the
// male of its mother's last conception before the birth (a scan that
// conceives twice keeps the second male's gamete).
//
// Every creature in the table has its kin (its id, its parents' and its
// young so far); the rows of every creature that lived are kept too unless
// the lineage is made without them (a watched run's inspector needs only
// the table's, and its memory then stays that of the table).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace quorblet {

struct _animal;

struct PedigreeRow {
  std::int64_t mother = 0, father = 0;           // ids; 0 for a seed creature
  std::int32_t born = 0;                         // the tick of its birth (0: seeded)
  std::int32_t died = -1;                        // the tick it died in; -1 while it lives
  std::int32_t children = 0;                     // its young born so far
  std::int16_t sex = 0;                          // 1 male, 0 female
  std::int8_t mom_allele = -1, dad_allele = -1;  // its Strength genes, as the record keeps them
  double strength = 0.0;
};

// A creature in the table: who it is and how many young it has had.
struct Kin {
  std::int64_t id = 0, mother = 0, father = 0;  // 0: none (a parent of a seed creature)
  std::int32_t children = 0;
  bool operator==(const Kin&) const = default;
};

class Lineage {
 public:
  explicit Lineage(int places, bool rows = true)
      : kin_(static_cast<std::size_t>(places)),
        fathers_(kin_.size(), 0),
        father_slots_(kin_.size(), 0),
        keep_rows_(rows) {}

  // The creature seeded into slot (its age set).
  void Seeded(int slot, const _animal& a);
  // The female in mother_slot conceived with the male in father_slot.
  void Conceived(int mother_slot, int father_slot) {
    fathers_[mother_slot] = kin_[father_slot].id;
    father_slots_[mother_slot] = father_slot;
  }
  // The mother in mother_slot bore baby, which goes into slot, at tick time.
  void Born(int slot, int mother_slot, const _animal& baby, std::int32_t time);
  // The creature in slot was filed at tick time: the first time it is
  // found not living is its death.
  void Filed(int slot, bool living, std::int32_t time) {
    const std::int64_t id = kin_[slot].id;
    if (!living && keep_rows_ && id > 0 && rows_[static_cast<std::size_t>(id - 1)].died < 0)
      rows_[static_cast<std::size_t>(id - 1)].died = time;
  }

  // The id of the creature in slot (0 for one the world placed otherwise),
  // and its kin.
  std::int64_t IdAt(int slot) const { return kin_[static_cast<std::size_t>(slot)].id; }
  const Kin& KinAt(int slot) const { return kin_[static_cast<std::size_t>(slot)]; }
  // Every creature's row, by id: rows()[id - 1] (none when made without them).
  const std::vector<PedigreeRow>& rows() const { return rows_; }
  // The rows, taken away (the lineage keeps none after).
  std::vector<PedigreeRow> Take() { return std::move(rows_); }

 private:
  // The next id, with its row when they are kept.
  std::int64_t Add(const _animal& a, std::int64_t mother, std::int64_t father, std::int32_t time);

  std::vector<Kin> kin_;               // by slot
  std::vector<std::int64_t> fathers_;  // by slot: the father of the young she carries
  std::vector<int> father_slots_;      // and his slot then
  bool keep_rows_;
  std::int64_t last_id_ = 0;
  std::vector<PedigreeRow> rows_;
};

}  // namespace quorblet
