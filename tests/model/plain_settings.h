// The plain model's parameters from a world's settings as the program's
// users write them (NAME=VALUE, or NAME=VALUE@TICK for a change at a tick):
// the model's own setter of each parameter, by the name the program gives it,
// and the generator's name.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "plain_world.h"

namespace quorblet::model {

using Setter = void (*)(Params&, double);

inline Setter SetterOf(std::string_view name) {
  static const std::map<std::string_view, Setter> kSetters = {
      {"population", [](Params& p, double v) { p.population = static_cast<int>(v); }},
      {"capacity", [](Params& p, double v) { p.capacity = static_cast<int>(v); }},
      {"seed_strengths", [](Params& p, double v) { p.seed_strengths = static_cast<int>(v); }},
      {"seed_ages", [](Params& p, double v) { p.seed_ages = static_cast<int>(v); }},
      {"mature", [](Params& p, double v) { p.mature = static_cast<int>(v); }},
      {"old", [](Params& p, double v) { p.old = static_cast<int>(v); }},
      {"dead", [](Params& p, double v) { p.dead = static_cast<int>(v); }},
      {"pregnancy", [](Params& p, double v) { p.pregnancy = static_cast<int>(v); }},
      {"spin_chance", [](Params& p, double v) { p.spin_chance = v; }},
      {"velocity", [](Params& p, double v) { p.velocity = v; }},
      {"mating_distance", [](Params& p, double v) { p.mating_distance = v; }},
      {"mating_exponent", [](Params& p, double v) { p.mating_exponent = v; }},
      {"death_max", [](Params& p, double v) { p.death_max = v; }},
      {"death_min", [](Params& p, double v) { p.death_min = v; }},
      {"strength_min", [](Params& p, double v) { p.strength_min = v; }},
      {"strength_max", [](Params& p, double v) { p.strength_max = v; }},
      {"mutation", [](Params& p, double v) { p.mutation = v; }},
      {"mutation_step", [](Params& p, double v) { p.mutation_step = static_cast<int>(v); }},
      {"when_full", [](Params& p, double v) { p.lose_when_full = v == 1; }},
      {"crowding", [](Params& p, double v) { p.crowding = v; }},
  };
  return kSetters.at(name);
}

// The parameters and their changes that settings make.
struct Settings {
  Params params;
  std::vector<Change> changes;
};

inline Settings SettingsOf(const std::vector<std::string>& settings) {
  Settings s;
  for (const std::string& setting : settings) {
    const std::size_t eq = setting.find('='), at = setting.find('@');
    if (setting.substr(0, eq) == "generator") {  // a start parameter of named values
      s.params.philox = setting.substr(eq + 1) == "philox";
      continue;
    }
    const std::string text = setting.substr(eq + 1, at - eq - 1);
    const double value = text == "end" ? 0 : text == "lose" ? 1 : std::stod(text);
    const Setter set = SetterOf(setting.substr(0, eq));
    if (at == std::string::npos) set(s.params, value);
    else s.changes.push_back({std::stoi(setting.substr(at + 1)), set, value});
  }
  return s;
}

}  // namespace quorblet::model
