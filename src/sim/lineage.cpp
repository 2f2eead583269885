// The ids and parents of the creatures, kept as they are seeded and born.
#include "sim/lineage.h"

#include "sim/animal.h"

namespace quorblet {

std::int64_t Lineage::Add(const _animal& a, std::int64_t mother, std::int64_t father, std::int32_t time) {
  PedigreeRow r;
  r.mother = mother;
  r.father = father;
  r.born = time;
  r.sex = a.sex;
  r.mom_allele = a.mom_allele;
  r.dad_allele = a.dad_allele;
  r.strength = a.strength;
  rows_.push_back(r);
  return static_cast<std::int64_t>(rows_.size());
}

void Lineage::Seeded(int slot, const _animal& a) { ids_[static_cast<std::size_t>(slot)] = Add(a, 0, 0, 0); }

void Lineage::Born(int slot, int mother_slot, const _animal& baby, std::int32_t time) {
  const std::int64_t mother = ids_[static_cast<std::size_t>(mother_slot)];
  const std::int64_t father = fathers_[static_cast<std::size_t>(mother_slot)];
  // Her id is read before the newborn may take her slot.
  const std::int64_t id = Add(baby, mother, father, time);
  if (mother > 0) rows_[static_cast<std::size_t>(mother - 1)].children += 1;
  if (father > 0) rows_[static_cast<std::size_t>(father - 1)].children += 1;
  ids_[static_cast<std::size_t>(slot)] = id;
}

}  // namespace quorblet
