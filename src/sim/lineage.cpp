// The ids and parents of the creatures, kept as they are seeded and born.
#include "sim/lineage.h"

#include "sim/animal.h"

namespace quorblet {

std::int64_t Lineage::Add(const _animal& a, std::int64_t mother, std::int64_t father, std::int32_t time) {
  if (keep_rows_) {
    PedigreeRow r;
    r.mother = mother;
    r.father = father;
    r.born = time;
    r.sex = a.sex;
    r.mom_allele = a.mom_allele;
    r.dad_allele = a.dad_allele;
    r.strength = a.strength;
    rows_.push_back(r);
  }
  return ++last_id_;
}

void Lineage::Seeded(int slot, const _animal& a) { kin_[static_cast<std::size_t>(slot)] = Kin{Add(a, 0, 0, 0)}; }

void Lineage::Born(int slot, int mother_slot, const _animal& baby, std::int32_t time) {
  Kin& mother = kin_[static_cast<std::size_t>(mother_slot)];
  const std::int64_t father = fathers_[static_cast<std::size_t>(mother_slot)];
  const std::int64_t id = Add(baby, mother.id, father, time);
  if (keep_rows_) {
    if (mother.id > 0) rows_[static_cast<std::size_t>(mother.id - 1)].children += 1;
    if (father > 0) rows_[static_cast<std::size_t>(father - 1)].children += 1;
  }
  // Her kin and, while his record is still in the table, his, before the
  // newborn takes its slot (which may be either's).
  const Kin newborn{id, mother.id, father, 0};
  if (mother.id > 0) mother.children += 1;
  Kin& his = kin_[static_cast<std::size_t>(father_slots_[static_cast<std::size_t>(mother_slot)])];
  if (father > 0 && his.id == father) his.children += 1;
  kin_[static_cast<std::size_t>(slot)] = newborn;
}

}  // namespace quorblet
