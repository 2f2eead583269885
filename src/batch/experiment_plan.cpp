// The experiment's plan from the options, and its stamp (FNV-1a over the
// plan written out in full).
#include "batch/experiment_plan.h"

#include <cstdio>

#include "display/headless_screen.h"
#include "run/seed_names.h"

namespace quorblet {

Result<ExperimentPlan> MakeExperimentPlan(const BatchOptions& o) {
  ExperimentPlan p;
  p.world = o.world.world;
  p.grid = o.experiment.grid;
  if (o.seeds) p.seeds = *o.seeds;
  p.ticks = o.ticks;
  if (o.draw) p.screen = HeadlessScreen::Opened;
  p.jobs = static_cast<int>(o.jobs);
  p.measures = o.measures;
  p.pedigree = !o.pedigree.empty();
  p.sample_every = static_cast<std::int32_t>(o.choices.sample_every);
  if (Result<> checked = CheckGrid(p.world, p.grid); !checked) return checked.failure();
  return p;
}

std::string ExperimentStamp(const ExperimentPlan& plan) {
  std::string text = "ticks " + std::to_string(plan.ticks) + "\nseeds " + NameSeeds(plan.seeds) + "\n";
  // Only at another cadence, so that every other experiment keeps its stamp.
  if (plan.sample_every != kSampleEvery) text += "sample_every " + std::to_string(plan.sample_every) + "\n";
  for (int k = 0; k < kParams; ++k) {
    const Param p = static_cast<Param>(k);
    if (Listed(plan.world, p)) text += std::string(Info(p).name) + " " + FormatNumber(Get(plan.world, p)) + "\n";
  }
  // The parameters of named values only when not at their default, so that
  // the classic generator's experiments keep the stamp they always had.
  for (int k = kParams; k < kAllParams; ++k) {
    const Param p = static_cast<Param>(k);
    if (Get(plan.world, p) != 0) text += std::string(Info(p).name) + " " + SettingText(plan.world, p) + "\n";
  }
  for (const WorldChange& c : plan.world.changes) {
    text +=
        "change " + std::to_string(c.tick) + " " + std::string(Info(c.param).name) + " " + FormatNumber(c.value) + "\n";
  }
  for (const GridAxis& a : plan.grid.axes()) {
    text += "vary " + std::string(Info(a.param).name);
    for (const std::string& v : a.texts) text += " " + v;
    text += "\n";
  }
  // Only with measures, so that the parts of an experiment without them
  // keep the stamp they always had.
  if (!plan.measures.empty()) text += "measures " + plan.measures.Names() + "\n";
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

}  // namespace quorblet
