// A setting read once into a checked value (its parameter looked up once),
// the refusals that name what it takes, and the setters over that reading.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "sim/world_def.h"
#include "words/quote.h"
#include "words/setting.h"

namespace quorblet {

namespace {

// Turns a setting, given as text or as a parameter and number, into a checked Setting and puts it
// in a WorldDef. Text is split into name, value and tick, the name is looked up, and the value is
// parsed. Each of these readings ends in CheckSetting, which judges range, wholeness and tick. The
// setters pass the outcome to Take, which applies a success and hands back a refusal with the
// definition unchanged.
constexpr std::string_view kSettingForm = ": a setting takes the form NAME=VALUE or NAME=VALUE@TICK";

// "name=value" or "name=value@tick", as the user wrote it.
std::string Assignment(std::string_view name, std::string_view value, std::int32_t tick) {
  std::string s = Shown(name) + "=" + Shown(value);
  // Tick 0 stands for the start and gets no suffix; a negative tick still shows, so its refusal
  // quotes it.
  if (tick != 0) s += "@" + std::to_string(tick);
  return s;
}

// Levenshtein distance in a single row: after pass i, row[j] is the distance from the first i
// characters of a to the first j of b. "velocty" against "velocity" gives 1.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before the overwrite, because the next column needs it as its diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string UnknownParameter(std::string_view name) {
  std::string s = "unknown world parameter " + Quote(name);
  const std::string_view near = NearestName(name);
  if (!near.empty()) s += " (did you mean " + std::string(near) + "?)";
  return s;
}

std::string_view NearestName(std::string_view name) {
  // A part of a name ("exponent") means that name.
  if (name.size() >= 3) {
    // The first name in Param order that contains the text wins, even if a later one is closer.
    for (int k = 0; k < kAllParams; ++k) {
      const std::string_view known = Info(static_cast<Param>(k)).name;
      if (known.find(name) != std::string_view::npos) return known;
    }
  }
  std::string_view best;
  std::size_t best_distance = 0;
  for (int k = 0; k < kAllParams; ++k) {
    const std::string_view known = Info(static_cast<Param>(k)).name;
    const std::size_t d = EditDistance(name, known);
    // best_distance starts at 0, so the first name must be taken unconditionally; on a tie the
    // earlier name stays.
    if (best.empty() || d < best_distance) {
      best = known;
      best_distance = d;
    }
  }
  // Close: a few letters wrong.
  return best_distance <= std::max<std::size_t>(2, best.size() / 3) ? best : std::string_view{};
}

std::string BadChangeTick(std::string_view name, std::string_view value, std::string_view tick) {
  // The tick is still raw text here, so Assignment gets 0 and the "@" part is added by hand.
  return Assignment(name, value, 0) + "@" + Shown(tick) + ": a change takes " + std::string(kChangeTickTakes);
}

namespace {

Result<Setting> Unknown(std::string_view name, std::string_view value, std::int32_t tick) {
  return Refused(Assignment(name, value, tick) + ": " + UnknownParameter(name));
}

}  // namespace

Result<Setting> CheckSetting(Param p, double value, std::int32_t tick) {
  const ParamInfo& info = Info(p);
  const std::string text = Assignment(info.name, SettingText(p, value), tick);
  // NaN compares false with both bounds, so only the isfinite test is sure to stop it. A whole
  // parameter refuses 2.5, as its floor is 2.
  if (!std::isfinite(value) || value < info.low || value > info.high || (info.whole && value != std::floor(value))) {
    return Refused(text + ": " + std::string(info.name) + " takes " + Takes(info));
  }
  if (tick < 0) return Refused(text + ": a change takes " + std::string(kChangeTickTakes));
  // Tick 0 passes for every parameter; a later tick needs one marked as a rule.
  if (tick > 0 && !info.rule) {
    return Refused(text + ": " + std::string(info.name) + " shapes only the start and cannot change at a tick");
  }
  return Setting{p, value, tick};
}

namespace {

// The value's text as a number or one of the parameter's names, then
// checked: the reading of a known parameter.
Result<Setting> ReadKnown(Param p, std::string_view name, std::string_view value, std::int32_t tick) {
  const ParamInfo& info = Info(p);
  std::optional<double> v = ParseNumber(value);
  // Names are tried only when the text is no number, and a match yields its index: names[2]
  // becomes 2.0.
  for (std::size_t k = 0; k < info.names.size() && !v; ++k) {
    if (info.names[k] == value) v = static_cast<double>(k);
  }
  if (!v) return Refused(Assignment(name, value, tick) + ": " + std::string(info.name) + " takes " + Takes(info));
  return CheckSetting(p, *v, tick);
}

}  // namespace

Result<Setting> ReadSetting(std::string_view name, std::string_view value, std::int32_t tick) {
  const std::optional<Param> p = FindParam(name);
  if (!p) return Unknown(name, value, tick);
  return ReadKnown(*p, name, value, tick);
}

namespace {

// A setting's words once split: the tick read, then the value.
Result<Setting> ReadWords(std::string_view name, const ValueAt& v) {
  if (!v.tick) return ReadSetting(name, v.value, 0);
  const std::optional<Param> p = FindParam(name);
  // Looked up before the tick is parsed, so a setting wrong in both is refused for its name.
  if (!p) return Unknown(name, v.written, 0);
  const std::optional<std::int32_t> tick = ParseChangeTick(*v.tick);
  if (!tick) return Refused(BadChangeTick(name, v.value, *v.tick));
  return ReadKnown(*p, name, v.value, *tick);
}

// The setting in def, or why not.
Result<> Take(WorldDef& def, const Result<Setting>& reading) {
  if (!reading) return reading.failure();
  Apply(def, *reading);
  return {};
}

}  // namespace

Result<Setting> ReadSettingAt(std::string_view name, std::string_view value_at) {
  // The "=" is put back so that the refusal quotes the whole setting: a value of 5 shows as "=5".
  if (name.empty()) return Refused(Quote(std::string("=") + std::string(value_at)) + std::string(kSettingForm));
  return ReadWords(name, SplitTick(value_at));
}

Result<Setting> ReadSetting(std::string_view assignment) {
  const std::optional<SettingWords> words = SplitSetting(assignment);
  if (!words) return Refused(Quote(assignment) + std::string(kSettingForm));
  return ReadWords(words->name, words->value);
}

// Checks nothing itself, so the setting should come from CheckSetting or a reading.
void Apply(WorldDef& def, const Setting& setting) {
  if (setting.tick == 0) {
    Put(def, setting.param, setting.value);
  } else {
    InsertChange(def.changes, WorldChange{setting.tick, setting.param, setting.value});
  }
}

Result<> SetValue(WorldDef& def, Param p, double value, std::int32_t tick) {
  return Take(def, CheckSetting(p, value, tick));
}

// The value is not split at "@" here; the tick comes only from the argument.
Result<> Set(WorldDef& def, std::string_view name, std::string_view value, std::int32_t tick) {
  return Take(def, ReadSetting(name, value, tick));
}

Result<> SetAssignment(WorldDef& def, std::string_view assignment) { return Take(def, ReadSetting(assignment)); }

}  // namespace quorblet
