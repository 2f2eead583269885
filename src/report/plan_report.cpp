// An experiment's report picture from its plan: its words and its drawing.
#include "report/plan_report.h"

#include "platform/machine.h"
#include "report/experiment_report.h"
#include "report/report.h"
#include "run/experiment_command_line.h"
#include "sim/world_def.h"

namespace quorblet {

// Turns a plan and its results into the picture's words, height and drawing. A set ensemble
// selects the sweep's form in all three functions; without one, height and drawing dereference
// comparison, so one of the two must be set. The canvas drawn on needs the rows PlanReportHeight
// gives.
report::SvgAbout PlanReportAbout(const PlanReport& r, bool svg, const std::string& program) {
  const ExperimentPlan& plan = *r.plan;
  const std::string world = Describe(plan.world);
  std::string note;
  if (r.ensemble != nullptr) {
    note = "QUORBLET ensemble of seeds " + r.seeds;
  } else {
    note = "QUORBLET experiment of seeds " + r.seeds + ", varying " + plan.grid.HeaderColumns();
    note.pop_back();
  }
  if (!world.empty()) note += ", custom world: " + world;
  // Copied before the command is appended, so the title stops at the seeds, varied columns and
  // custom world.
  const std::string title = note;
  note += "; made again by: " + ExperimentCommandLine(plan) + (r.ci ? " --band ci" : "") +
          (r.points.empty() ? "" : " --points " + r.points) + (svg ? " --report FILE.svg; " : " --report FILE; ") +
          program;
  return {title, program, note};
}

int PlanReportHeight(const PlanReport& r) {
  return r.ensemble != nullptr ? ReportHeight(*r.ensemble) : ExperimentReportHeight(*r.comparison, r.plan->grid);
}

void DrawPlanReport(report::Canvas& canvas, const PlanReport& r) {
  const ExperimentPlan& plan = *r.plan;
  // Zero stands for the plan's full count; a sweep with 150 worlds of 200 planned is titled
  // interrupted.
  const std::int64_t planned = r.planned != 0 ? r.planned : static_cast<std::int64_t>(plan.Runs());
  const std::string world = Describe(plan.world);
  if (r.ensemble != nullptr) {
    DrawReport(canvas, *r.ensemble, {r.seeds, plan.ticks, planned, world, r.ci});
  } else {
    // The heading is filled by position, so this order must match ExperimentHeading's fields.
    DrawExperimentReport(
        canvas, *r.comparison,
        {r.seeds, plan.ticks, planned, static_cast<std::int64_t>(plan.seeds.size()), &plan.grid, world, r.ci});
  }
}

}  // namespace quorblet
