// The World dialog's fields, read back through the world definition's checks.
#include "explore/world_dialog.h"

#include <array>
#include <cstdio>
#include <vector>

#include "explore/say_changes.h"
#include "sim/rule_change.h"
#include "toolkit/wrap.h"
#include "words/seeds.h"

namespace quorblet {

namespace {

constexpr int kChars = 12;  // a field's greatest length
constexpr int kColumnWidth = 204;
// The label takes 10 rows and the field 14, which leaves 2 between one entry and the next.
constexpr int kEntry = 26;  // a label's line and its field
constexpr int kHeader = 13;
constexpr int kTop = 24;
constexpr int kMessageColumns = 76;
constexpr int kMessageLines = 2;
// The entries that start a column: the run and start first, then the genes
// and movement, then mating, selection and mutation.
constexpr Param kColumnStarts[] = {Param::mature, Param::mating_distance};

// One field a parameter, and the seed's last.
constexpr int kSeedField = kParams;
// Room for Philox's seeds, 20 digits, in the seed's field.
constexpr int kSeedChars = 20;
using Texts = std::array<std::array<char, kSeedChars + 2>, kParams + 1>;

void Fill(Texts& texts, int field, const std::string& value) {
  std::snprintf(texts[field].data(), texts[field].size(), "%.*s", field == kSeedField ? kSeedChars : kChars,
                value.c_str());
}

// The fields of the world as it runs: its start, the rules its next tick has.
void FillFrom(Texts& texts, const WorldDef& start, const WorldRules& rules, std::uint64_t seed) {
  for (int i = 0; i < kParams; ++i) {
    const Param p = static_cast<Param>(i);
    Fill(texts, i, SettingText(p, Info(p).rule ? Get(rules, p) : Get(start, p)));
  }
  Fill(texts, kSeedField, std::to_string(seed));
}

// These lists point into one another: list into items, and items into labels and the caller's
// texts. The four numbers are positions in items, compared with what ShowDialog returns.
struct Items {
  std::vector<std::string> labels;
  std::vector<_dialogitem> items;
  std::vector<DialogItem> list;
  int ok = 0, new_run = 0, defaults = 0, cancel = 0;
};

void Build(Texts& texts, const std::string& message, GeneratorKind generator, Items& d) {
  d.labels.clear();
  d.labels.reserve(2 * kParams + 8);
  auto& it = d.items;
  it.clear();
  it.reserve(3 * kParams + 16);
  it.emplace_back(ItemDef{.type = kRidge, .x = 4, .y = 4, .w = 614, .h = 14, .style = 1});
  it.emplace_back(ItemDef{
      .type = kLabel, .x = 10, .y = 7, .style = 1, .text = "World: a field a parameter, its range in its label"});
  int column = 0, y = kTop;
  std::string_view group;
  auto header = [&](const std::string& text, int x) {
    d.labels.push_back(text);
    it.emplace_back(ItemDef{.type = kLabel, .x = x, .y = y, .style = 1, .text = d.labels.back().c_str()});
    y += kHeader;
  };
  const bool wide = generator == GeneratorKind::philox;
  auto entry = [&](const std::string& label, int field, int x) {
    d.labels.push_back(label);
    it.emplace_back(ItemDef{.type = kLabel, .x = x, .y = y, .text = d.labels.back().c_str()});
    it.emplace_back(ItemDef{.type = kTextField,
                            .x = x,
                            .y = y + 10,
                            .w = 120,
                            .h = 14,
                            .input = texts[field].data(),
                            .group = field == kSeedField && wide ? kSeedChars : kChars});
    y += kEntry;
  };
  const int x0 = 10;
  header("run", x0);
  entry(wide ? "seed (philox) 64-bit" : "seed 0..65535", kSeedField, x0);
  for (int i = 0; i < kParams; ++i) {
    const ParamInfo& info = Info(static_cast<Param>(i));
    for (const Param start : kColumnStarts) {
      if (info.param == start) {
        ++column;
        y = kTop;
        group = {};
      }
    }
    const int x = x0 + column * kColumnWidth;
    if (info.group != group) {
      group = info.group;
      header(std::string(group), x);
    }
    // "name low..high", at most 22 characters: within a column.
    entry(std::string(info.name) + " " + SettingText(info.param, info.low) + ".." +
              (info.param == Param::population ? std::string("capacity") : SettingText(info.param, info.high)),
          i, x);
  }
  int line_y = 268;
  for (const std::string& line : WrapText(message, kMessageColumns, kMessageLines)) {
    d.labels.push_back(line);
    it.emplace_back(ItemDef{.type = kLabel, .x = 10, .y = line_y, .style = 4, .text = d.labels.back().c_str()});
    line_y += 11;
  }
  // OK is the first push button, so the default one.
  d.ok = static_cast<int>(it.size());
  it.emplace_back(ItemDef{.type = kPushButton, .x = 10, .y = 306, .w = 60, .h = 20, .text = "OK"});
  d.new_run = static_cast<int>(it.size());
  it.emplace_back(ItemDef{.type = kPushButton, .x = 78, .y = 306, .w = 72, .h = 20, .text = "New run"});
  d.defaults = static_cast<int>(it.size());
  it.emplace_back(ItemDef{.type = kPushButton, .x = 158, .y = 306, .w = 80, .h = 20, .text = "Defaults"});
  d.cancel = static_cast<int>(it.size());
  it.emplace_back(ItemDef{.type = kPushButton, .x = 246, .y = 306, .w = 68, .h = 20, .text = "Cancel"});
  d.list.clear();
  for (_dialogitem& item : it) d.list.push_back(&item);
}

// The edited fields as a definition of a new world (no changes), or the
// first refusal among them (that field's old text back).
Result<WorldDef> Read(Texts& texts, const Texts& before, GeneratorKind generator, std::uint64_t* seed) {
  // The generator has no field: the world's is kept.
  WorldDef d;
  d.generator = generator;
  Result<> read;
  for (int i = 0; i < kParams; ++i) {
    const Result<> set = Set(d, Info(static_cast<Param>(i)).name, texts[i].data());
    if (!set && read) {
      read = set;
      texts[i] = before[i];  // the old value back
    }
  }
  const std::optional<std::uint64_t> s = ParseSeed(texts[kSeedField].data(), LastSeed(d));
  if (!s) {
    if (read) read = Refused(SeedRefusal(d, texts[kSeedField].data()));
    texts[kSeedField] = before[kSeedField];
  } else {
    *seed = *s;
  }
  if (read) read = CheckWorld(d);
  if (!read) return read.failure();
  return d;
}

}  // namespace

WorldDialogResult ShowWorldDialog(DisplaySeam& seam, World& w, std::uint64_t seed) {
  WorldDialogResult result;
  Texts texts{}, before{};
  FillFrom(texts, w.def, NextTickRules(w), seed);
  before = texts;
  std::string message;
  Items d;
  while (true) {
    Build(texts, message, w.def.generator, d);
    const int pressed = ShowDialog(seam, kWorldDialogBox, d.list.data(), static_cast<int>(d.list.size()));
    if (pressed == kDialogOutOfMemory) {
      result.failed = true;
      return result;
    }
    if (pressed == d.defaults) {
      FillFrom(texts, WorldDef{}, WorldRules{}, seed);
      message = "The classic world's values: OK changes the rules, New run starts it";
      continue;
    }
    if (pressed != d.ok && pressed != d.new_run) return result;  // Cancel, Escape
    std::uint64_t new_seed = seed;
    const Result<WorldDef> read = Read(texts, before, w.def.generator, &new_seed);
    if (!read) {
      message = "Not taken: " + read.failure().line;
      continue;
    }
    const WorldDef& edited = *read;
    std::string problem;
    if (pressed == d.new_run) {
      result.end = WorldDialogEnd::new_run;
      result.world = edited;
      result.seed = new_seed;
      return result;
    }
    // OK: the rules edited change at the next tick; the start stays.
    for (int i = 0; i < kParams; ++i) {
      const Param p = static_cast<Param>(i);
      if (!Info(p).rule && Get(edited, p) != Get(w.def, p)) {
        problem = std::string(Info(p).name) + " shapes only the start: New run starts a world with it";
        texts[i] = before[i];
      }
    }
    if (new_seed != seed) {
      problem = problem.empty() ? "the seed is a new run's: New run starts it" : problem;
      texts[kSeedField] = before[kSeedField];
    }
    if (!problem.empty()) {
      message = "Not taken: " + problem;
      continue;
    }
    std::vector<RuleValue> rules;
    for (int i = 0; i < kParams; ++i) {
      const Param p = static_cast<Param>(i);
      if (Info(p).rule) rules.push_back({p, Get(edited, p)});
    }
    const Result<std::vector<WorldChange>> made = ChangeAtNextTick(w, rules);
    if (!made) {
      // Nothing was taken: the rules' fields as they were.
      for (int i = 0; i < kParams; ++i) {
        if (Info(static_cast<Param>(i)).rule) texts[i] = before[i];
      }
      message = "Not taken: " + made.failure().line;
      continue;
    }
    SayChanges(*made);
    return result;
  }
}

}  // namespace quorblet
