// What the inspector shows of one creature of the table: its slot, sex,
// stage, ages, strength, pregnancy, its id, parents and young (when the
// world keeps its lineage, as a watched one does) and the genes of its
// records, read from the world between two ticks, and the lines of text
// that show them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/world.h"

namespace quorblet {

struct Genes {
  double Strength = 0;
  int Sex = 0;
  std::int32_t Mature = 0, Old = 0, Dead = 0, Pregnancy = 0;
};

enum class Stage { young, adult, old, pregnant };

struct CreatureView {
  int slot = 0;
  int sex = 0;  // 1 male, any other value female (as the drawing tells them)
  Stage stage = Stage::young;
  std::int32_t age = 0;
  int mature = 0, old = 0, dead = 0;
  double strength = 0;
  int pregnancy = 0;  // the length of its pregnancies
  bool pregnant = false;
  // While pregnant: its age at the conception and the tick it was in.
  std::int32_t conceived_age = 0;
  std::int32_t conceived_tick = 0;
  std::optional<Kin> kin;    // who it is, when the world keeps its lineage
  Genes mom, dad;            // the records from its mother and its father
  Genes baby_mom, baby_dad;  // while pregnant: its own gamete and its mate's
};

// The stage its icon shows: pregnant for a pregnant female at any age, else
// young, adult or old by its age.
Stage StageOf(const _animal& a);
const char* StageName(Stage stage);

// The creature of slot `slot` as it stands after tick w.time; nothing for a
// slot outside the table.
std::optional<CreatureView> ViewOf(const World& w, int slot);

// The slot of the table that holds the record, or -1.
int SlotOf(const World& w, const _animal* a);

// The inspector's lines, at most kViewColumns characters each.
inline constexpr int kViewColumns = 23;
std::vector<std::string> ViewLines(const CreatureView& v);

}  // namespace quorblet
