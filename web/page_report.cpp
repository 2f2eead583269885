// The page's experiment drawn as the batch runner's --band ci --report
// FILE.svg draws it: the same plan (page_plan.h), the workers' runs counted
// into the report's own ensemble or comparison in the rows' order, and the
// picture made by the report module (plan_report.h), so that the page's SVG
// is the batch runner's for the same grid byte for byte. One experiment's
// report at a time, on the page's main thread.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/screen.h"
#include "report/plan_report.h"
#include "report/svg_canvas.h"
#include "run/experiment_command_line.h"
#include "run/seed_names.h"
#include "web/page_json.h"
#include "web/page_plan.h"
#include "web/page_run_record.h"

namespace {

using namespace quorblet;

struct PageReport {
  PagePlan plan;
  std::string seeds;
  std::optional<Ensemble> ensemble;
  std::optional<Comparison> comparison;
};

std::unique_ptr<PageReport> shown;  // the experiment's report

char* Give(const std::string& text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

}  // namespace

extern "C" {

// A report of the worlds' plan begun, with no runs yet: {"kind": "said"},
// or {"kind": "refused", "text": why not}.
EMSCRIPTEN_KEEPALIVE char* quorblet_report_begin(const char* worlds, int seeds, int ticks) {
  Result<PagePlan> made = MakePagePlan(worlds, seeds, ticks);
  if (!made) {
    shown.reset();
    return Give(
        JsonWriter().BeginObject().Field("kind", "refused").Field("text", made.failure().line).EndObject().text());
  }
  shown = std::make_unique<PageReport>();
  shown->plan = std::move(*made);
  const ExperimentPlan& plan = shown->plan.plan;
  shown->seeds = NameSeeds(plan.seeds);
  if (plan.grid.empty()) {
    shown->ensemble.emplace();
  } else {
    const std::vector<std::int64_t> numbers = shown->plan.PointsOption();
    std::vector<std::size_t> picked;
    for (const std::int64_t n : numbers) picked.push_back(static_cast<std::size_t>(n - 1));
    shown->comparison.emplace(plan.grid, plan.world, Measures{}, picked);
  }
  return Give(JsonWriter().BeginObject().Field("kind", "said").EndObject().text());
}

// The next run in the rows' order, of the plan's world (as numbered there),
// from its record: true when counted (JSON).
EMSCRIPTEN_KEEPALIVE char* quorblet_report_add(int world, const char* record) {
  if (!shown || world < 0 || static_cast<std::size_t>(world) >= shown->plan.points.size()) return Give("false");
  const Result<RunOfRecord> run = ReadRunRecord(record);
  if (!run) return Give("false");
  const WorldSamples samples{run->samples, run->result.end_tick, shown->plan.plan.sample_every};
  if (shown->ensemble) shown->ensemble->Add(samples, run->result);
  if (shown->comparison) shown->comparison->Add(shown->plan.points[world], samples, run->result);
  return Give("true");
}

// The picture of the runs counted so far: {"svg": the SVG document} ("" with no report begun).
EMSCRIPTEN_KEEPALIVE char* quorblet_report_svg() {
  if (!shown) return Give(JsonWriter().BeginObject().Field("svg", "").EndObject().text());
  const PlanReport r{&shown->plan.plan,
                     shown->seeds,
                     true,
                     PointsWord(shown->plan.PointsOption()),
                     shown->ensemble ? &*shown->ensemble : nullptr,
                     shown->comparison ? &*shown->comparison : nullptr,
                     static_cast<std::int64_t>(shown->plan.points.size() * shown->plan.plan.seeds.size())};
  report::SvgCanvas canvas(kScreenWidth, PlanReportHeight(r));
  DrawPlanReport(canvas, r);
  const std::string doc = canvas.Document(PlanReportAbout(r, true, std::string("quorblet-batch ") + QUORBLET_VERSION));
  return Give(JsonWriter().BeginObject().Field("svg", doc).EndObject().text());
}

}  // extern "C"
