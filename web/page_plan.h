// The page's experiment: up to four worlds (each its settings, "name=value"
// or "name=value@tick" a line; the worlds apart by a line "--") over seeds
// 1 to N, to T ticks, as a batch runner's grid. The parameters whose start
// values differ between the worlds are the grid's axes (in the parameters'
// order, each value in the order the worlds first give it), the other
// settings its world; each world is one point of it. So the worlds are the
// points of `quorblet-batch --seeds 1-N --ticks T --vary NAME=LIST ...`
// (with the settings in common as --set): all of them when the worlds
// differ in one parameter (or give every combination), else those that
// --points names.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "run/experiment.h"
#include "words/result.h"

namespace quorblet {

inline constexpr std::size_t kMostPageWorlds = 4;

struct PagePlan {
  ExperimentPlan plan;              // the grid's world, axes, seeds and ticks
  std::vector<std::size_t> points;  // the grid's point of each world, in the grid's order
  std::vector<std::size_t> given;   // which of the worlds given each is (from 0)
  // The points as --points numbers them (from 1), or none when they are the whole grid.
  std::vector<std::int64_t> PointsOption() const;
};

// The plan, or why not: a world's setting refused in the definition's
// words, more than four worlds, one world twice, worlds that differ in a
// change during the run (a grid varies start values only).
Result<PagePlan> MakePagePlan(const std::string& worlds, int seeds, int ticks);

}  // namespace quorblet
