// The page's worlds as the points of a batch runner's grid.
#include "web/page_plan.h"

#include <algorithm>

#include "run/grid.h"
#include "sim/world_def.h"
#include "web/world_settings.h"
#include "words/lines.h"

namespace quorblet {

namespace {

// Each world's settings, as given.
std::vector<std::vector<std::string>> SplitWorlds(const std::string& text) {
  // Starting with one world makes empty text a single world with no settings, and each "--" adds
  // another even if nothing follows it.
  std::vector<std::vector<std::string>> worlds(1);
  for (const std::string_view line : Lines(text)) {
    if (line == "--") {
      worlds.emplace_back();
    } else if (!line.empty()) {
      worlds.back().emplace_back(line);
    }
  }
  return worlds;
}

}  // namespace

// MakePagePlan lets no two worlds share a point, so as many points as the grid has means that all
// of them are taken.
std::vector<std::int64_t> PagePlan::PointsOption() const {
  std::vector<std::int64_t> numbers;
  if (points.size() == plan.grid.Points()) return numbers;
  for (const std::size_t p : points) numbers.push_back(static_cast<std::int64_t>(p) + 1);
  return numbers;
}

Result<PagePlan> MakePagePlan(const std::string& text, int seeds, int ticks) {
  const std::vector<std::vector<std::string>> given = SplitWorlds(text);
  if (given.size() > kMostPageWorlds) return Refused("an experiment takes at most four worlds");
  std::vector<WorldDef> defs(given.size());
  for (std::size_t k = 0; k < given.size(); ++k) {
    const std::string which = given.size() > 1 ? "world " + std::to_string(k + 1) + ": " : "";
    std::string lines;
    for (const std::string& line : given[k]) lines += line + "\n";
    const Result<> set = SetLines(defs[k], lines);
    if (!set) return Refused(which + set.failure().line);
  }
  PagePlan out;
  ExperimentPlan& plan = out.plan;
  plan.seeds.clear();
  for (int s = 1; s <= seeds; ++s) plan.seeds.push_back(static_cast<std::uint64_t>(s));
  plan.ticks = ticks;
  // The axes: each parameter whose start value differs, its values in the
  // order the worlds give them; the grid's world has the default there.
  plan.world = defs[0];
  // Values are collected without repeats: starts of 5, 3 and 5 give an axis of 5, 3. A parameter
  // with one value in all worlds makes no axis and stays as world 1 has it.
  for (int i = 0; i < kParams; ++i) {
    const Param p = static_cast<Param>(i);
    std::vector<double> values;
    for (const WorldDef& def : defs) {
      const double v = Get(def, p);
      if (std::find(values.begin(), values.end(), v) == values.end()) values.push_back(v);
    }
    if (values.size() < 2) continue;
    Put(plan.world, p, Get(WorldDef{}, p));
    if (Result<> added = AddAxis(plan.grid, plan.world, p, values); !added) return added.failure();
  }
  if (Result<> checked = CheckGrid(plan.world, plan.grid); !checked) {
    return Refused("the worlds' grid: " + checked.failure().line);
  }
  // Each world's point, and the world it is there, whole.
  std::vector<std::pair<std::size_t, std::size_t>> placed;
  for (std::size_t k = 0; k < defs.size(); ++k) {
    std::size_t point = 0;
    for (const GridAxis& axis : plan.grid.axes()) {
      const auto at = std::find(axis.values.begin(), axis.values.end(), Get(defs[k], axis.param));
      // The point is a mixed-radix number whose last axis moves fastest: index 1 on an axis of two
      // values, then index 2 on one of three, gives 1 * 3 + 2 = 5. With no axes it stays 0.
      point = point * axis.values.size() + static_cast<std::size_t>(at - axis.values.begin());
    }
    // The grid's world carries world 1's changes during the run to every point, so a world with
    // other changes doesn't match its point here.
    if (Settings(plan.grid.World(plan.world, point)) != Settings(defs[k])) {
      return Refused("world " + std::to_string(k + 1) +
                     " differs from world 1 in a change during the run: an "
                     "experiment's worlds differ only in their start values");
    }
    // Settings have already matched the point's, so two worlds on one point are equal in full, not
    // just in their start values.
    for (const auto& [other, j] : placed) {
      if (other == point) {
        return Refused("worlds " + std::to_string(j + 1) + " and " + std::to_string(k + 1) + " are the same world");
      }
    }
    placed.emplace_back(point, k);
  }
  // Points are distinct, so they alone decide the order. Worlds 0 and 1 at points 2 and 0 give
  // points 0, 2 and given 1, 0; the two lists must stay in step.
  std::sort(placed.begin(), placed.end());
  for (const auto& [point, k] : placed) {
    out.points.push_back(point);
    out.given.push_back(k);
  }
  return out;
}

}  // namespace quorblet
