// The report of an experiment's plan as the batch runner writes it: what
// the picture says of itself (its title, and what made it with the command
// that makes it again) and its drawing, of a sweep's ensemble (no grid) or
// of a grid's comparison. What the batch runner's --report and the page's
// experiment both draw, so that the two pictures are one.
#pragma once

#include <cstdint>
#include <string>

#include "report/canvas.h"
#include "report/svg_canvas.h"
#include "run/comparison.h"
#include "run/ensemble.h"
#include "run/experiment.h"

namespace quorblet {

struct PlanReport {
  const ExperimentPlan* plan = nullptr;
  std::string seeds;                       // the seeds as given, e.g. "1-200"
  bool ci = false;                         // --band ci
  std::string points;                      // --points as PointsWord writes it, or empty
  const Ensemble* ensemble = nullptr;      // the counts of a plan of no grid
  const Comparison* comparison = nullptr;  // else those of its grid's points
  std::int64_t planned = 0;                // the runs to make, when not the plan's every run (0)
};

// The title, program and description; svg: of an SVG picture (else PNG);
// program: the maker and its version, "quorblet-batch 1.0.0".
report::SvgAbout PlanReportAbout(const PlanReport& r, bool svg, const std::string& program);
// The picture's rows.
int PlanReportHeight(const PlanReport& r);
// Draws it on a canvas of the screen's width and that height.
void DrawPlanReport(report::Canvas& canvas, const PlanReport& r);

}  // namespace quorblet
