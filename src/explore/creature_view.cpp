// A creature's record read for the inspector, and its lines of text.
#include "explore/creature_view.h"

#include <cstdarg>
#include <cstdio>

namespace quorblet {

namespace {

// A null record gives a default Genes, so callers need no check of their own.
Genes GenesOf(const _DNA* d) {
  Genes g;
  if (d == nullptr) return g;
  g.Strength = d->Strength;
  g.Sex = d->Sex;
  g.Mature = d->Mature;
  g.Old = d->Old;
  g.Dead = d->Dead;
  g.Pregnancy = d->Pregnancy;
  return g;
}

// Declared apart from its definition to carry the attribute, which has the compiler check
// arguments against the format.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  // Longer text is cut to 63 characters, never overrun.
  char text[64];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// "Strength    3     6": a gene of two records side by side.
void GeneRows(std::vector<std::string>& lines, const Genes& a, const Genes& b) {
  // Widths 9, 6 and 6 with two spaces make 23 columns, the same as the 9 and 13 of the
  // single-value lines, so right edges align.
  lines.push_back(Format("%-9s %6g %6g", "Strength", a.Strength, b.Strength));
  lines.push_back(Format("%-9s %6d %6d", "Sex", a.Sex, b.Sex));
  lines.push_back(Format("%-9s %6d %6d", "Mature", a.Mature, b.Mature));
  lines.push_back(Format("%-9s %6d %6d", "Old", a.Old, b.Old));
  lines.push_back(Format("%-9s %6d %6d", "Dead", a.Dead, b.Dead));
  lines.push_back(Format("%-9s %6d %6d", "Pregnancy", a.Pregnancy, b.Pregnancy));
}

}  // namespace

// Pregnancy outranks age, as in the choice of icon. The limits belong to the later stage: with
// mature 100 and old 300, age 99 is young, 100 adult and 300 old.
Stage StageOf(const _animal& a) {
  if (a.sex != 1 && a.pregnant == 1) return Stage::pregnant;
  if (a.age < a.mature) return Stage::young;
  if (a.age < a.old) return Stage::adult;
  return Stage::old;
}

const char* StageName(Stage stage) {
  switch (stage) {
    case Stage::young:
      return "young";
    case Stage::adult:
      return "adult";
    case Stage::old:
      return "old";
    case Stage::pregnant:
      return "pregnant";
  }
  return "";
}

// Searches by address, not by content. The -1 for a creature not found can go straight to ViewOf,
// which answers it with no view.
int SlotOf(const World& w, const _animal* a) {
  for (int i = 0; i < w.G; ++i) {
    if (w.Greeks[i] == a) return i;
  }
  return -1;
}

std::optional<CreatureView> ViewOf(const World& w, int slot) {
  // Only slots 0 to G - 1 are read, so the range is checked before the pointer is followed.
  if (slot < 0 || slot >= w.G) return std::nullopt;
  const _animal& a = *w.Greeks[slot];
  CreatureView v;
  v.slot = slot;
  v.sex = a.sex;
  v.stage = StageOf(a);
  v.age = a.age;
  v.mature = a.mature;
  v.old = a.old;
  v.dead = a.dead;
  v.strength = a.strength;
  v.pregnancy = a.pregnancy;
  v.pregnant = a.pregnant == 1;
  // Without a lineage, or with no positive id for the slot, kin stays empty and ViewLines leaves
  // out the family lines.
  if (w.lineage && w.lineage->IdAt(slot) > 0) v.kin = w.lineage->KinAt(slot);
  v.mom = GenesOf(a.Mom);
  v.dad = GenesOf(a.Dad);
  if (v.pregnant) {
    // Conceived in its own turn, after it aged; it has aged once a tick since.
    v.conceived_age = a.conceived;
    // At time 500, a creature aged 130 that conceived at 120 did so at tick 500 - 10 = 490.
    v.conceived_tick = w.time - (a.age - a.conceived);
    v.baby_mom = GenesOf(a.BabyMom);
    v.baby_dad = GenesOf(a.BabyDad);
  }
  return v;
}

// The number of lines varies: 18 at least, 4 more with kin and 9 more when pregnant.
std::vector<std::string> ViewLines(const CreatureView& v) {
  std::vector<std::string> lines;
  lines.push_back(Format("Slot %d", v.slot));
  lines.push_back(Format("%-9s %13s", "Sex", v.sex == 1 ? "male" : "female"));
  lines.push_back(Format("%-9s %13s", "Stage", StageName(v.stage)));
  lines.push_back(Format("%-9s %13d", "Age", v.age));
  lines.push_back(Format("%-9s %13d", "Mature at", v.mature));
  lines.push_back(Format("%-9s %13d", "Old at", v.old));
  lines.push_back(Format("%-9s %13d", "Dead at", v.dead));
  lines.push_back(Format("%-9s %13g", "Strength", v.strength));
  lines.push_back(Format("%-9s %13d", "Pregnancy", v.pregnancy));
  if (v.pregnant) {
    lines.push_back(Format("%-9s %4s %8d", "Conceived", "tick", v.conceived_tick));
    lines.push_back(Format("%-9s %6s %6d", "", "at age", v.conceived_age));
  } else {
    lines.push_back(Format("%-9s %13s", "Conceived", "-"));
  }
  if (v.kin) {
    // A seed creature has no parents: "-".
    const auto parent = [&](const char* name, std::int64_t id) {
      // The cast matches %lld, as std::int64_t is plain long on some platforms.
      lines.push_back(id > 0 ? Format("%-9s %13lld", name, static_cast<long long>(id))
                             : Format("%-9s %13s", name, "-"));
    };
    parent("Id", v.kin->id);
    parent("Mother", v.kin->mother);
    parent("Father", v.kin->father);
    lines.push_back(Format("%-9s %13d", "Children", v.kin->children));
  }
  lines.push_back("");
  lines.push_back(Format("%-9s %6s %6s", "Genes", "Mom", "Dad"));
  GeneRows(lines, v.mom, v.dad);
  if (v.pregnant) {
    lines.push_back("");
    lines.push_back(Format("%-9s %6s %6s", "Gametes", "own", "mate"));
    GeneRows(lines, v.baby_mom, v.baby_dad);
  }
  return lines;
}

}  // namespace quorblet
