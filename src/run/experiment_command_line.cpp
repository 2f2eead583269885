// The command that makes an experiment again, and --points written back.
#include "run/experiment_command_line.h"

#include "run/seed_names.h"
#include "sim/world_text.h"

namespace quorblet {

std::string ExperimentCommandLine(const ExperimentPlan& plan) {
  std::string s = "quorblet-batch --seeds " + NameSeeds(plan.seeds) + " --ticks " + std::to_string(plan.ticks);
  if (plan.sample_every != kSampleEvery) s += " --sample-every " + std::to_string(plan.sample_every);
  for (const std::string& setting : Settings(plan.world)) {
    const std::string name = setting.substr(0, setting.find('='));
    // A varied parameter's base setting is left out, since --vary supplies its values. A setting
    // with an '@' is kept even when the parameter before it varies.
    const auto p = FindParam(name);
    if (p && plan.grid.Varies(*p) && setting.find('@') == std::string::npos) continue;
    s += " --set " + setting;
  }
  for (const GridAxis& a : plan.grid.axes()) {
    s += " --vary " + std::string(Info(a.param).name) + "=";
    // Writes the axis's own texts, the same ones the rows' columns hold. A range comes out as its
    // list: 0:8:2 is written 0,2,4,6,8.
    for (std::size_t i = 0; i < a.texts.size(); ++i) s += (i ? "," : "") + a.texts[i];
  }
  if (!plan.measures.empty()) s += " --measure " + plan.measures.Names();
  return s;
}

std::string PointsWord(const std::vector<std::int64_t>& points) {
  std::string s;
  for (const std::int64_t p : points) {
    if (!s.empty()) s += ',';
    s += std::to_string(p);
  }
  return s;
}

}  // namespace quorblet
