// The parameters' table, their checks and messages, and the changes at a tick.
#include "sim/world_def.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "words/quote.h"
#include "words/seeds.h"
#include "words/setting.h"

namespace quorblet {

namespace {

constexpr std::string_view kGenerators[] = {"classic", "philox"};
constexpr std::string_view kWhenFull[] = {"end", "lose"};

constexpr std::array<ParamInfo, kAllParams> kInfo{{
    {Param::population, "population", "start", 1, 32767, true, false,
     "creatures seeded at the start (at most capacity)"},
    {Param::capacity, "capacity", "start", 1, 32767, true, false,
     "places of the population table; the run ends full when a birth finds them all taken"},
    {Param::seed_strengths, "seed_strengths", "start", 1, 10, true, false,
     "a seed creature's two Strength genes are drawn as random(seed_strengths)"},
    {Param::seed_ages, "seed_ages", "start", 1, 32767, true, false,
     "a seed creature's age is drawn as random(seed_ages)"},
    {Param::when_full, "when_full", "settling", 0, 1, true, true,
     "a birth that finds the table full: end ends the run, lose loses the birth and goes on",
     kWhenFull, true},
    {Param::crowding, "crowding", "settling", 0, 1, false, true,
     "an extra death chance of crowding * population / capacity, in the selection draw", {}, true},
    {Param::mature, "mature", "genes", 0, 32767, true, false, "the seed creatures' Mature gene"},
    {Param::old, "old", "genes", 0, 32767, true, false, "the seed creatures' Old gene"},
    {Param::dead, "dead", "genes", 0, 32767, true, false, "the seed creatures' Dead gene"},
    {Param::pregnancy, "pregnancy", "genes", 0, 32767, true, false,
     "the seed creatures' Pregnancy gene"},
    {Param::spin_chance, "spin_chance", "movement", 0, 1, false, true,
     "a creature's chance to turn instead of step"},
    {Param::velocity, "velocity", "movement", 0, 100, false, true, "length of a step"},
    {Param::mating_distance, "mating_distance", "mating", 0, 300, false, true,
     "a male is a candidate when nearer than this"},
    {Param::mating_exponent, "mating_exponent", "mating", 0, 64, false, true,
     "conception chance (1 / (strength difference + 1)) to this power; 0 is random mating"},
    {Param::death_max, "death_max", "selection", 0, 1, false, true,
     "the selection draw's death chance at strength_min (MaxP)"},
    {Param::death_min, "death_min", "selection", 0, 1, false, true,
     "the selection draw's death chance at strength_max (MinP)"},
    {Param::strength_min, "strength_min", "selection", -100, 100, false, true,
     "the strength at which the death chance is death_max (MinS)"},
    {Param::strength_max, "strength_max", "selection", -100, 100, false, true,
     "the strength at which the death chance is death_min (MaxS)"},
    {Param::mutation, "mutation", "mutation", 0, 1, false, true,
     "chance that a gamete's Strength gene mutates"},
    {Param::mutation_step, "mutation_step", "mutation", 1, 9, true, true,
     "how far a mutating Strength gene moves"},
    {Param::generator, "generator", "draws", 0, 1, true, false,
     "the stream of every draw: classic (the 15-bit generator, seeds 0 to 65535) or philox "
     "(Philox4x64-10, 64-bit seeds)",
     kGenerators, true},
}};

// Where each rule parameter lives in the rules.
double RuleValue(const WorldRules& r, Param p) {
  switch (p) {
    case Param::spin_chance: return r.spin_chance;
    case Param::velocity: return r.velocity;
    case Param::mating_distance: return r.mating_distance;
    case Param::mating_exponent: return r.mating_exponent;
    case Param::death_max: return r.death_max;
    case Param::death_min: return r.death_min;
    case Param::strength_min: return r.strength_min;
    case Param::strength_max: return r.strength_max;
    case Param::mutation: return r.mutation;
    case Param::mutation_step: return r.mutation_step;
    case Param::when_full: return r.when_full;
    case Param::crowding: return r.crowding;
    default: return 0.0;
  }
}

// "name=value" or "name=value@tick", as the user wrote it.
std::string Assignment(std::string_view name, std::string_view value, std::int32_t tick) {
  std::string s = Shown(name) + "=" + Shown(value);
  if (tick != 0) s += "@" + std::to_string(tick);
  return s;
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string Takes(const ParamInfo& info) {
  if (!info.names.empty()) {
    std::string s;
    for (std::size_t k = 0; k < info.names.size(); ++k) {
      s += (k == 0 ? "" : k + 1 == info.names.size() ? " or " : ", ") + std::string(info.names[k]);
    }
    return s;
  }
  return std::string(info.whole ? "a whole number" : "a number") + " from " +
         FormatNumber(info.low) + " to " + FormatNumber(info.high);
}

std::string UnknownParameter(std::string_view name) {
  std::string s = "unknown world parameter " + Quote(name);
  const std::string_view near = NearestName(name);
  if (!near.empty()) s += " (did you mean " + std::string(near) + "?)";
  return s;
}

const ParamInfo& Info(Param p) { return kInfo[static_cast<int>(p)]; }

std::optional<Param> FindParam(std::string_view name) {
  for (const ParamInfo& info : kInfo) {
    if (info.name == name) return info.param;
  }
  return std::nullopt;
}

std::string_view NearestName(std::string_view name) {
  // A part of a name ("exponent") means that name.
  if (name.size() >= 3) {
    for (const ParamInfo& info : kInfo) {
      if (info.name.find(name) != std::string_view::npos) return info.name;
    }
  }
  std::string_view best;
  std::size_t best_distance = 0;
  for (const ParamInfo& info : kInfo) {
    const std::size_t d = EditDistance(name, info.name);
    if (best.empty() || d < best_distance) {
      best = info.name;
      best_distance = d;
    }
  }
  // Close: a few letters wrong.
  return best_distance <= std::max<std::size_t>(2, best.size() / 3) ? best : std::string_view{};
}

double Get(const WorldRules& rules, Param p) { return RuleValue(rules, p); }

double Get(const WorldDef& def, Param p) {
  switch (p) {
    case Param::population: return def.population;
    case Param::capacity: return def.capacity;
    case Param::seed_strengths: return def.seed_strengths;
    case Param::seed_ages: return def.seed_ages;
    case Param::mature: return def.mature;
    case Param::old: return def.old;
    case Param::dead: return def.dead;
    case Param::pregnancy: return def.pregnancy;
    case Param::generator: return static_cast<double>(def.generator);
    default: return RuleValue(def.rules, p);
  }
}

void Put(WorldRules& r, Param p, double v) {
  switch (p) {
    case Param::spin_chance: r.spin_chance = v; break;
    case Param::velocity: r.velocity = v; break;
    case Param::mating_distance: r.mating_distance = v; break;
    case Param::mating_exponent: r.mating_exponent = v; break;
    case Param::death_max: r.death_max = v; break;
    case Param::death_min: r.death_min = v; break;
    case Param::strength_min: r.strength_min = v; break;
    case Param::strength_max: r.strength_max = v; break;
    case Param::mutation: r.mutation = v; break;
    case Param::mutation_step: r.mutation_step = static_cast<int>(v); break;
    case Param::when_full: r.when_full = static_cast<int>(v); break;
    case Param::crowding: r.crowding = v; break;
    default: break;
  }
}

void Put(WorldDef& def, Param p, double v) {
  const int n = static_cast<int>(v);
  switch (p) {
    case Param::population: def.population = n; break;
    case Param::capacity: def.capacity = n; break;
    case Param::seed_strengths: def.seed_strengths = n; break;
    case Param::seed_ages: def.seed_ages = n; break;
    case Param::mature: def.mature = n; break;
    case Param::old: def.old = n; break;
    case Param::dead: def.dead = n; break;
    case Param::pregnancy: def.pregnancy = n; break;
    case Param::generator: def.generator = static_cast<GeneratorKind>(n); break;
    default: Put(def.rules, p, v); break;
  }
}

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
    for (int decimals = 1; decimals <= 21; ++decimals) {
      std::snprintf(text, sizeof text, "%.*f", decimals, v);
      if (std::strtod(text, nullptr) == v) return text;
    }
  }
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
  return a.tick < b.tick || (a.tick == b.tick && a.param < b.param);
}

}  // namespace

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
    if (k + 1 < more.size() && !Before(more[k], more[k + 1])) continue;
    more[kept++] = more[k];
  }
  more.resize(kept);
  std::vector<WorldChange> merged;
  merged.reserve(changes.size() + more.size());
  auto a = changes.begin();
  auto b = more.begin();
  while (a != changes.end() || b != more.end()) {
    if (b == more.end() || (a != changes.end() && Before(*a, *b))) {
      merged.push_back(*a++);
    } else {
      if (a != changes.end() && !Before(*b, *a)) ++a;  // the same tick and parameter
      merged.push_back(*b++);
    }
  }
  changes = std::move(merged);
}

std::string CheckWorld(const WorldDef& def) {
  if (def.population > def.capacity) {
    return "population=" + FormatNumber(def.population) + ": population takes 1 to capacity (" +
           FormatNumber(def.capacity) + ")";
  }
  // strength_min and strength_max must differ at the start and after every
  // change: the death chance is a line through them.
  WorldRules r = def.rules;
  auto differ = [](const WorldRules& rules) { return rules.strength_min != rules.strength_max; };
  if (!differ(r)) {
    return "strength_min=" + FormatNumber(r.strength_min) +
           ": strength_min and strength_max must differ";
  }
  for (std::size_t k = 0; k < def.changes.size(); ++k) {
    Put(r, def.changes[k].param, def.changes[k].value);
    // Checked once every change of the tick is in.
    const bool last_of_tick = k + 1 == def.changes.size() || def.changes[k + 1].tick != def.changes[k].tick;
    if (last_of_tick && !differ(r)) {
      return "strength_min=" + FormatNumber(r.strength_min) + "@" +
             std::to_string(def.changes[k].tick) + ": strength_min and strength_max must differ";
    }
  }
  return {};
}

std::string SetValue(WorldDef& def, Param p, double value, std::int32_t tick) {
  const ParamInfo& info = Info(p);
  const std::string text = Assignment(info.name, SettingText(p, value), tick);
  if (!std::isfinite(value) || value < info.low || value > info.high ||
      (info.whole && value != std::floor(value))) {
    return text + ": " + std::string(info.name) + " takes " + Takes(info);
  }
  if (tick < 0) return text + ": a change takes " + std::string(kChangeTickTakes);
  if (tick > 0 && !info.rule) {
    return text + ": " + std::string(info.name) +
           " shapes only the start and cannot change at a tick";
  }
  if (tick == 0) {
    Put(def, p, value);
  } else {
    InsertChange(def.changes, WorldChange{tick, p, value});
  }
  return {};
}

std::string Set(WorldDef& def, std::string_view name, std::string_view value,
                std::int32_t tick) {
  const std::optional<Param> p = FindParam(name);
  if (!p) return Assignment(name, value, tick) + ": " + UnknownParameter(name);
  const ParamInfo& info = Info(*p);
  std::optional<double> v = ParseNumber(value);
  for (std::size_t k = 0; k < info.names.size() && !v; ++k) {
    if (info.names[k] == value) v = static_cast<double>(k);
  }
  if (!v) return Assignment(name, value, tick) + ": " + std::string(info.name) + " takes " + Takes(info);
  return SetValue(def, *p, *v, tick);
}

std::string SetAt(WorldDef& def, std::string_view name, std::string_view value_at) {
  const ValueAt v = SplitTick(value_at);
  if (!v.tick) return Set(def, name, v.value);
  if (!FindParam(name)) return Assignment(name, value_at, 0) + ": " + UnknownParameter(name);
  const std::optional<std::int32_t> tick = ParseChangeTick(*v.tick);
  if (!tick) return BadChangeTick(name, v.value, *v.tick);
  return Set(def, name, v.value, *tick);
}

std::string BadChangeTick(std::string_view name, std::string_view value, std::string_view tick) {
  return Assignment(name, value, 0) + "@" + Shown(tick) + ": a change takes " + std::string(kChangeTickTakes);
}

std::string SetAssignment(WorldDef& def, std::string_view assignment) {
  const std::optional<SettingWords> words = SplitSetting(assignment);
  if (!words) return Quote(assignment) + ": a setting takes the form NAME=VALUE or NAME=VALUE@TICK";
  const std::size_t equals = words->name.size();
  return SetAt(def, words->name, assignment.substr(equals + 1));
}

bool IsDefault(const WorldDef& def) { return def == WorldDef{}; }

std::vector<std::string> Settings(const WorldDef& def) {
  static const WorldDef kDefault{};
  std::vector<std::string> items;
  for (const ParamInfo& info : kInfo) {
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
  for (const std::string& item : Settings(def)) s += (s.empty() ? "" : " ") + item;
  return s;
}

}  // namespace quorblet
