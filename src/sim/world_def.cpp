// The parameters' table (what each is and where its value is held), the
// values by parameter, and the changes at a tick.
#include "sim/world_def.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

#include "words/quote.h"
#include "words/seeds.h"

namespace quorblet {

namespace {

constexpr std::string_view kGenerators[] = {"classic", "philox"};
constexpr std::string_view kWhenFull[] = {"end", "lose"};

// Where a parameter's value is held: a field of the definition, or of its
// rules for a rule parameter (those a change at a tick sets in the running
// world's rules).
struct Place {
  bool in_rules;
  double (*get)(const WorldDef&);
  void (*put)(WorldDef&, double);
  double (*get_rule)(const WorldRules&);  // none for a start parameter
  void (*put_rule)(WorldRules&, double);
};

// A field of O, read as a double (every value is exact) and set from one.
template <auto M>
struct Field;
template <class O, class T, T O::*M>
struct Field<M> {
  static double Get(const O& o) { return static_cast<double>(o.*M); }
  static void Put(O& o, double v) {
    if constexpr (std::is_enum_v<T>) {
      o.*M = static_cast<T>(static_cast<int>(v));
    } else {
      o.*M = static_cast<T>(v);
    }
  }
};

template <auto M>
constexpr Place Start() {
  return {false, &Field<M>::Get, &Field<M>::Put, nullptr, nullptr};
}
template <auto M>
constexpr Place Rule() {
  return {true, [](const WorldDef& d) { return Field<M>::Get(d.rules); },
          [](WorldDef& d, double v) { Field<M>::Put(d.rules, v); }, &Field<M>::Get, &Field<M>::Put};
}

// A parameter: what it is, and where its value is held.
struct Entry {
  ParamInfo info;
  Place place;
};

constexpr std::array<Entry, kAllParams> kTable{{
    {{Param::population, "population", "start", 1, 32767, true, false,
      "creatures seeded at the start (at most capacity)"},
     Start<&WorldDef::population>()},
    {{Param::capacity, "capacity", "start", 1, 32767, true, false,
      "places of the population table; the run ends full when a birth finds them all taken"},
     Start<&WorldDef::capacity>()},
    {{Param::seed_strengths, "seed_strengths", "start", 1, 10, true, false,
      "a seed creature's two Strength genes are drawn as random(seed_strengths)"},
     Start<&WorldDef::seed_strengths>()},
    {{Param::seed_ages, "seed_ages", "start", 1, 32767, true, false,
      "a seed creature's age is drawn as random(seed_ages)"},
     Start<&WorldDef::seed_ages>()},
    {{Param::when_full, "when_full", "settling", 0, 1, true, true,
      "a birth that finds the table full: end ends the run, lose loses the birth and goes on", kWhenFull, true},
     Rule<&WorldRules::when_full>()},
    {{Param::crowding,
      "crowding",
      "settling",
      0,
      1,
      false,
      true,
      "an extra death chance of crowding * population / capacity, in the selection draw",
      {},
      true},
     Rule<&WorldRules::crowding>()},
    {{Param::mature, "mature", "genes", 0, 32767, true, false, "the seed creatures' Mature gene"},
     Start<&WorldDef::mature>()},
    {{Param::old, "old", "genes", 0, 32767, true, false, "the seed creatures' Old gene"}, Start<&WorldDef::old>()},
    {{Param::dead, "dead", "genes", 0, 32767, true, false, "the seed creatures' Dead gene"}, Start<&WorldDef::dead>()},
    {{Param::pregnancy, "pregnancy", "genes", 0, 32767, true, false, "the seed creatures' Pregnancy gene"},
     Start<&WorldDef::pregnancy>()},
    {{Param::spin_chance, "spin_chance", "movement", 0, 1, false, true, "a creature's chance to turn instead of step"},
     Rule<&WorldRules::spin_chance>()},
    {{Param::velocity, "velocity", "movement", 0, 100, false, true, "length of a step"}, Rule<&WorldRules::velocity>()},
    {{Param::mating_distance, "mating_distance", "mating", 0, 300, false, true,
      "a male is a candidate when nearer than this"},
     Rule<&WorldRules::mating_distance>()},
    {{Param::mating_exponent, "mating_exponent", "mating", 0, 64, false, true,
      "conception chance (1 / (strength difference + 1)) to this power; 0 is random mating"},
     Rule<&WorldRules::mating_exponent>()},
    {{Param::death_max, "death_max", "selection", 0, 1, false, true,
      "the selection draw's death chance at strength_min (MaxP)"},
     Rule<&WorldRules::death_max>()},
    {{Param::death_min, "death_min", "selection", 0, 1, false, true,
      "the selection draw's death chance at strength_max (MinP)"},
     Rule<&WorldRules::death_min>()},
    {{Param::strength_min, "strength_min", "selection", -100, 100, false, true,
      "the strength at which the death chance is death_max (MinS)"},
     Rule<&WorldRules::strength_min>()},
    {{Param::strength_max, "strength_max", "selection", -100, 100, false, true,
      "the strength at which the death chance is death_min (MaxS)"},
     Rule<&WorldRules::strength_max>()},
    {{Param::mutation, "mutation", "mutation", 0, 1, false, true, "chance that a gamete's Strength gene mutates"},
     Rule<&WorldRules::mutation>()},
    {{Param::mutation_step, "mutation_step", "mutation", 1, 9, true, true, "how far a mutating Strength gene moves"},
     Rule<&WorldRules::mutation_step>()},
    {{Param::generator, "generator", "draws", 0, 1, true, false,
      "the stream of every draw: classic (the 15-bit generator, seeds 0 to 65535) or philox "
      "(Philox4x64-10, 64-bit seeds)",
      kGenerators, true},
     Start<&WorldDef::generator>()},
}};

// The table is in Param's order, and a parameter may change at a tick
// exactly when it is held in the rules.
constexpr bool InOrder() {
  for (std::size_t k = 0; k < kTable.size(); ++k) {
    const Entry& e = kTable[k];
    if (static_cast<std::size_t>(e.info.param) != k || e.info.rule != e.place.in_rules) return false;
  }
  return true;
}
static_assert(InOrder(), "the parameter table is in Param's order, its rules held in WorldRules");

const Place& PlaceOf(Param p) { return kTable[static_cast<std::size_t>(p)].place; }

}  // namespace

std::string Takes(const ParamInfo& info) {
  if (!info.names.empty()) {
    std::string s;
    for (std::size_t k = 0; k < info.names.size(); ++k) {
      s += (k == 0 ? "" : k + 1 == info.names.size() ? " or " : ", ") + std::string(info.names[k]);
    }
    return s;
  }
  return std::string(info.whole ? "a whole number" : "a number") + " from " + FormatNumber(info.low) + " to " +
         FormatNumber(info.high);
}

const ParamInfo& Info(Param p) { return kTable[static_cast<std::size_t>(p)].info; }

std::optional<Param> FindParam(std::string_view name) {
  for (const Entry& entry : kTable) {
    const ParamInfo& info = entry.info;
    if (info.name == name) return info.param;
  }
  return std::nullopt;
}

double Get(const WorldRules& rules, Param p) {
  const Place& place = PlaceOf(p);
  return place.in_rules ? place.get_rule(rules) : 0.0;
}

double Get(const WorldDef& def, Param p) { return PlaceOf(p).get(def); }

void Put(WorldRules& rules, Param p, double v) {
  const Place& place = PlaceOf(p);
  if (place.in_rules) place.put_rule(rules, v);
}

void Put(WorldDef& def, Param p, double v) { PlaceOf(p).put(def, v); }

std::string SettingText(Param p, double v) {
  const ParamInfo& info = Info(p);
  if (v >= 0 && v < static_cast<double>(info.names.size()) && v == std::floor(v)) {
    return std::string(info.names[static_cast<std::size_t>(v)]);
  }
  return FormatNumber(v);
}

bool Listed(const WorldDef& def, Param p) {
  if (!Info(p).listed_when_set || Get(def, p) != Get(WorldDef{}, p)) return true;
  for (const WorldChange& c : def.changes) {
    if (c.param == p) return true;
  }
  return false;
}

std::string SettingText(const WorldDef& def, Param p) { return SettingText(p, Get(def, p)); }

std::uint64_t LastSeed(const WorldDef& def) {
  return def.generator == GeneratorKind::philox ? kLastWideSeed : kLastSeed;
}

std::string_view SeedTakes(const WorldDef& def) { return SeedTakesUpTo(LastSeed(def)); }

std::string SeedRefusal(const WorldDef& def, std::string_view text) {
  return "seed=" + Shown(text) + ": seed takes " + std::string(SeedTakes(def));
}

// Gives the shortest text of its form that strtod reads back as the same double: 0.001 fails as
// "0.0" and "0.00" and is returned as "0.001", while 0.0000005 is below the decimal range and
// becomes "5e-07". SetValue calls this before its own checks, so infinities and NaN come here too
// and end in the last loop.
std::string FormatNumber(double v) {
  if (v == 0) return "0";  // also for -0
  char text[64];
  // Whole numbers as such; others with the fewest decimals that read back
  // exactly; only the very small or large in exponent form.
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", v);
    return text;
  }
  if (std::fabs(v) >= 1e-6 && std::fabs(v) < 1e15) {
    // When no count of decimals up to 21 reads back exactly, the value goes on to the loop over
    // significant digits.
    for (int decimals = 1; decimals <= 21; ++decimals) {
      std::snprintf(text, sizeof text, "%.*f", decimals, v);
      if (std::strtod(text, nullptr) == v) return text;
    }
  }
  // 17 significant digits tell any two doubles apart, so a finite value is exact by the last try
  // at the latest. NaN equals nothing, itself included, and runs the loop to its end.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, v);
    if (std::strtod(text, nullptr) == v) break;
  }
  return text;
}

namespace {

// The order changes are kept in: by tick, those of one tick (independent of
// each other) in the parameters' order, so that a definition has one form
// however given.
bool Before(const WorldChange& a, const WorldChange& b) {
  // The value takes no part: two changes of which neither is before the other have the same tick
  // and parameter, which is how the insertions below recognise a replacement.
  return a.tick < b.tick || (a.tick == b.tick && a.param < b.param);
}

}  // namespace

// The list must already be in Before's order, and stays so; ApplyDueChanges searches it by tick
// and counts on that. A tick and parameter already there get the new value, so the list never
// gains a second entry for them.
void InsertChange(std::vector<WorldChange>& changes, const WorldChange& change) {
  // Found by halving: a file's many changes come in order, each after the last.
  const auto at = std::lower_bound(changes.begin(), changes.end(), change, Before);
  if (at != changes.end() && at->tick == change.tick && at->param == change.param) {
    at->value = change.value;
  } else {
    changes.insert(at, change);
  }
}

void InsertChanges(std::vector<WorldChange>& changes, std::vector<WorldChange> more) {
  // In order, the last of each tick and parameter kept; then the two lists
  // merged in one pass, the new one taking a tick and parameter both hold.
  std::stable_sort(more.begin(), more.end(), Before);
  std::size_t kept = 0;
  for (std::size_t k = 0; k < more.size(); ++k) {
    // After the sort, a next entry that is not later has the same tick and parameter, and the
    // stable sort has put the last given at the end of such a run. With velocity 1 and 2 at tick 5
    // and 3 at tick 7, the first is skipped and the others move to places 0 and 1.
    if (k + 1 < more.size() && !Before(more[k], more[k + 1])) continue;
    more[kept++] = more[k];
  }
  more.resize(kept);
  std::vector<WorldChange> merged;
  merged.reserve(changes.size() + more.size());
  auto a = changes.begin();
  auto b = more.begin();
  while (a != changes.end() || b != more.end()) {
    // An old change goes first only when it is strictly earlier; on a tie the other branch steps
    // over it and takes the new one.
    if (b == more.end() || (a != changes.end() && Before(*a, *b))) {
      merged.push_back(*a++);
    } else {
      if (a != changes.end() && !Before(*b, *a)) ++a;  // the same tick and parameter
      merged.push_back(*b++);
    }
  }
  changes = std::move(merged);
}

Result<> CheckWorld(const WorldDef& def) {
  if (def.population > def.capacity) {
    return Refused("population=" + FormatNumber(def.population) + ": population takes 1 to capacity (" +
                   FormatNumber(def.capacity) + ")");
  }
  // strength_min and strength_max must differ at the start and after every
  // change: the death chance is a line through them.
  WorldRules r = def.rules;
  auto differ = [](const WorldRules& rules) { return rules.strength_min != rules.strength_max; };
  if (!differ(r)) {
    return Refused("strength_min=" + FormatNumber(r.strength_min) + ": strength_min and strength_max must differ");
  }
  for (std::size_t k = 0; k < def.changes.size(); ++k) {
    Put(r, def.changes[k].param, def.changes[k].value);
    // Checked once every change of the tick is in.
    const bool last_of_tick = k + 1 == def.changes.size() || def.changes[k + 1].tick != def.changes[k].tick;
    if (last_of_tick && !differ(r)) {
      return Refused("strength_min=" + FormatNumber(r.strength_min) + "@" + std::to_string(def.changes[k].tick) +
                     ": strength_min and strength_max must differ");
    }
  }
  return {};
}

bool IsDefault(const WorldDef& def) { return def == WorldDef{}; }

std::vector<std::string> Settings(const WorldDef& def) {
  static const WorldDef kDefault{};
  std::vector<std::string> items;
  for (const Entry& entry : kTable) {
    const ParamInfo& info = entry.info;
    const double v = Get(def, info.param);
    if (v != Get(kDefault, info.param)) items.push_back(std::string(info.name) + "=" + SettingText(info.param, v));
  }
  for (const WorldChange& c : def.changes) {
    items.push_back(std::string(Info(c.param).name) + "=" + SettingText(c.param, c.value) + "@" +
                    std::to_string(c.tick));
  }
  return items;
}

std::string Describe(const WorldDef& def) {
  std::string s;
  // A definition without settings gives an empty string.
  for (const std::string& item : Settings(def)) s += (s.empty() ? "" : " ") + item;
  return s;
}

}  // namespace quorblet
