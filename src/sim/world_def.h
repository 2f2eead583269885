// The definition of a world: every constant of the rules as a named
// parameter, with the classic world's values as defaults, and the changes of
// rule parameters at later ticks. A world is built from one of these and a
// seed; every front door (command line, world file, the World dialog, Python
// keywords, the page's address) fills one through ReadSetting, so that every
// check and every message is written once (sim/world_setting.cpp). Adding a
// parameter is a Param, its field (in WorldDef, or WorldRules for a rule),
// its line of the table (world_def.cpp, which names that field) and the
// rule that reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "words/numbers.h"
#include "words/result.h"

namespace quorblet {

// The parameters, in the order they are listed and printed.
enum class Param : int {
  population,
  capacity,
  seed_strengths,
  seed_ages,
  when_full,
  crowding,
  mature,
  old,
  dead,
  pregnancy,
  spin_chance,
  velocity,
  mating_distance,
  mating_exponent,
  death_max,
  death_min,
  strength_min,
  strength_max,
  mutation,
  mutation_step,
  generator,
};
// The parameters every listing (a world file, an experiment's record, the
// World dialog) takes in: those of the classic world (the settling ones
// shown only when set, see Listed).
inline constexpr int kParams = static_cast<int>(Param::mutation_step) + 1;
// Those and the generator, which a listing shows only when it is not the
// classic one, so that a world without it reads as it always has.
inline constexpr int kAllParams = static_cast<int>(Param::generator) + 1;

// The generators a world can draw from: the classic world's, and Philox.
enum class GeneratorKind : int { classic, philox };

// What a parameter is: its name, the group it is shown in, its range and
// whether it takes whole numbers only, whether it may change at a tick
// (a rule parameter) or shapes only the start, and a line on its meaning.
// A parameter of named values takes one of its names (or its place among
// them, 0 for the first) and is held as that place. One that the classic
// world leaves at its default is left out of the full listings (world files,
// experiment records and stamps) while it keeps it, so that they stay as
// they were for every world that does not use it.
struct ParamInfo {
  Param param;
  std::string_view name;
  std::string_view group;
  double low, high;
  bool whole;
  bool rule;
  std::string_view meaning;
  std::span<const std::string_view> names = {};
  bool listed_when_set = false;
};

// Every parameter's description, by Param.
const ParamInfo& Info(Param p);
// The parameter of that name, if there is one.
std::optional<Param> FindParam(std::string_view name);
// What a parameter takes, as words: "a number from 0 to 1", "a whole
// number from 1 to 9", "end or lose".
std::string Takes(const ParamInfo& info);

// A rule parameter's new value from a tick on.
struct WorldChange {
  std::int32_t tick = 0;
  Param param = Param::spin_chance;
  double value = 0.0;
  bool operator==(const WorldChange&) const = default;
};

// The rule parameters: those the turns read, which may change at a tick.
struct WorldRules {
  double spin_chance = 0.05;    // a creature's chance to turn instead of step
  double velocity = 1.0;        // length of a step
  double mating_distance = 12;  // a male is a candidate when nearer than this
  double mating_exponent = 8;   // conception chance (1 / (difference + 1)) to this power
  double death_max = 0.001;     // MaxP: the death chance at strength_min
  double death_min = 0.0;       // MinP: the death chance at strength_max
  double strength_min = 0.0;    // MinS
  double strength_max = 9.0;    // MaxS
  double mutation = 0.0;        // chance that a gamete's Strength gene mutates
  int mutation_step = 1;        // how far it moves when it does
  int when_full = 0;            // a birth into a full table: 0 ends the run, 1 is lost
  double crowding = 0.0;        // an extra death chance of crowding * population / capacity
  bool operator==(const WorldRules&) const = default;
};

struct WorldDef {
  // The start.
  int population = 200;     // creatures seeded
  int capacity = 700;       // places of the population table
  int seed_strengths = 10;  // a seed creature's Strength genes: random(seed_strengths)
  int seed_ages = 3000;     // a seed creature's age: random(seed_ages)
  int mature = 1800, old = 3800, dead = 6500, pregnancy = 75;  // the seed creatures' genes
  GeneratorKind generator = GeneratorKind::classic;            // the stream every draw takes its value from
  WorldRules rules;
  // Changes of rule parameters, by tick (those of one tick in the
  // parameters' order).
  std::vector<WorldChange> changes;

  bool operator==(const WorldDef&) const = default;
};

// A parameter's value in a definition (as a double: every value is exact).
double Get(const WorldDef& def, Param p);
double Get(const WorldRules& rules, Param p);
// Sets a parameter, unchecked; for a start parameter rules is not touched.
void Put(WorldDef& def, Param p, double value);
void Put(WorldRules& rules, Param p, double value);

// A parameter's value as a setting writes it: the name of a named value,
// else FormatNumber's.
std::string SettingText(Param p, double value);
// A parameter's value in a definition, likewise.
std::string SettingText(const WorldDef& def, Param p);

// The seeds a world takes, and what they are as a message says it: the
// classic generator 0 to 65535 (kSeedTakes), Philox every 64-bit number.
std::uint64_t LastSeed(const WorldDef& def);
std::string_view SeedTakes(const WorldDef& def);
// A seed refused among the settings (the World dialog, the page's fields, a
// world file): "seed=TEXT: seed takes " and SeedTakes.
std::string SeedRefusal(const WorldDef& def, std::string_view text);

// "unknown world parameter 'NAME'", with the nearest known name when there
// is one: "(did you mean mating_distance?)".
std::string UnknownParameter(std::string_view name);

// A setting read and checked: a parameter, its value (a named value as its
// place among the names) and the tick it is given at, 0 for the start.
struct Setting {
  Param param = Param::population;
  double value = 0.0;
  std::int32_t tick = 0;
  bool operator==(const Setting&) const = default;
};

// The one reading of a setting, every front door's: the name looked up
// once, the value read as a number or one of the parameter's names, the
// tick (after an '@') as a change's, and the value checked against what the
// parameter takes. A refusal is one line naming the parameter, the value
// and what it takes (or, for an unknown NAME, "NAME=VALUE: " and
// UnknownParameter). Only the one value is checked: CheckWorld checks the
// whole.
//
//   ReadSetting("velocity=2@500")  ->  {velocity, 2, 500}
//   ReadSetting("velocity=200")    ->  "velocity=200: velocity takes a number from 0 to 100"
Result<Setting> ReadSetting(std::string_view assignment);                         // "NAME=VALUE" or "NAME=VALUE@TICK"
Result<Setting> ReadSettingAt(std::string_view name, std::string_view value_at);  // "VALUE[@TICK]"
Result<Setting> ReadSetting(std::string_view name, std::string_view value, std::int32_t tick = 0);
// A value already a number (a TOML value, a Python keyword), checked alike.
Result<Setting> CheckSetting(Param p, double value, std::int32_t tick = 0);
// The setting in def: the start's value, or a change at its tick (one of
// that parameter at that tick already is replaced).
void Apply(WorldDef& def, const Setting& setting);

// The readings applied to def, or their refusal with def left as it was.
Result<> Set(WorldDef& def, std::string_view name, std::string_view value, std::int32_t tick = 0);
Result<> SetAssignment(WorldDef& def, std::string_view assignment);
Result<> SetValue(WorldDef& def, Param p, double value, std::int32_t tick = 0);
// "NAME=VALUE@TICK: a change takes a whole tick from 1 to 2147483647", for
// a tick that is none.
std::string BadChangeTick(std::string_view name, std::string_view value, std::string_view tick);
// The checks that concern the whole definition, made once every setting is
// in (so that the order of settings never matters): population above
// capacity, strength_min equal to strength_max at the start or after a
// change. Refused with one line as Set words it when one fails.
Result<> CheckWorld(const WorldDef& def);

// The nearest parameter name to a mistyped one ("" when none is close).
std::string_view NearestName(std::string_view name);

// Whether a full listing (a world file, an experiment record) holds p for
// this definition: always, or when it differs from the default.
bool Listed(const WorldDef& def, Param p);

// A number in its shortest decimal form that reads back as exactly it
// ("0.001", "12", "1e-05").
std::string FormatNumber(double v);

// Whether the definition is the classic world's, with no changes.
bool IsDefault(const WorldDef& def);
// The parameters that differ from the defaults as "name=value", then the
// changes as "name=value@tick": each a setting that SetAssignment takes.
std::vector<std::string> Settings(const WorldDef& def);
// Those settings joined by spaces; empty for the default world.
std::string Describe(const WorldDef& def);

// Adds a change to changes kept by tick (those of one tick in the
// parameters' order); one of the same parameter at the same tick is
// replaced. Unchecked: SetValue and the running world's AddChange check.
void InsertChange(std::vector<WorldChange>& changes, const WorldChange& change);
// The same for many at once, in the time of a sort: of those given for one
// tick and parameter the last is kept.
void InsertChanges(std::vector<WorldChange>& changes, std::vector<WorldChange> more);

}  // namespace quorblet
