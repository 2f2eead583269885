// The page's experiment, run by its Web Workers, each of which loads the
// page's own program (its main then does nothing, as there is no page): the
// worlds' plan (page_plan.h) and its runs, one seed at a time with the
// experiments' own RunSeed as the batch runner calls it, each row written by
// the experiments' own row writer, so that the page's CSV is the batch
// runner's for the same grid byte for byte. Each run also comes back as a
// record (page_run_record.h) for the report on the page.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "run/experiment.h"
#include "run/experiment_command_line.h"
#include "run/grid.h"
#include "run/sweep.h"
#include "sim/end_words.h"
#include "sim/world_def.h"
#include "web/page_json.h"
#include "web/page_plan.h"
#include "web/page_run_record.h"
#include "web/world_settings.h"

namespace {

using namespace quorblet;

char* Give(const std::string& text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

std::string Header(const Grid& grid) {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* out = open_memstream(&text, &size);
  if (out != nullptr) {
    WriteExperimentHeader(grid, out);
    std::fclose(out);
  }
  std::string header = text != nullptr ? std::string(text, size) : std::string();
  std::free(text);
  return header;
}

}  // namespace

extern "C" {

// The experiment's plan of worlds (page_plan.h) for seeds 1 to seeds, to
// ticks: {"kind": "said", "header": the rows' header line, "command": the
// batch runner's command whose rows these are, "points": the --points of
// them ("" for all), "worlds": [{"label": "mating_exponent=0", "given": 0},
// ...] in the rows' order}, or {"kind": "refused", "text": why}.
EMSCRIPTEN_KEEPALIVE char* quorblet_sweep_plan(const char* worlds, int seeds, int ticks) {
  const Result<PagePlan> made = MakePagePlan(worlds, seeds, ticks);
  JsonWriter json;
  json.BeginObject().Field("kind", made ? "said" : "refused").Field("text", made ? "" : made.failure().line);
  if (made) {
    const Grid& grid = made->plan.grid;
    json.Field("header", Header(grid))
        .Field("command", ExperimentCommandLine(made->plan))
        .Field("points", PointsWord(made->PointsOption()));
    json.Key("worlds").BeginArray();
    for (std::size_t i = 0; i < made->points.size(); ++i) {
      json.BeginObject()
          .Field("label", grid.Label(made->points[i]))
          .Field("given", static_cast<std::int64_t>(made->given[i]))
          .EndObject();
    }
    json.EndArray();
  }
  return Give(json.EndObject().text());
}

// One run: the plan's world (as numbered in its "worlds") for seed, to
// ticks: {"row": its row as the batch runner writes it, its newline
// included, "result": {"end": "full", "end_tick": N, "population": N,
// "mean_strength": M}, the row's values as data (M as the row rounds it),
// "record": the run for the report}; the row and record "" and the result
// null when the plan does not hold.
EMSCRIPTEN_KEEPALIVE char* quorblet_sweep_row(const char* worlds, int world, int seed, int ticks) {
  std::string text, record;
  SweepRow row;
  const Result<PagePlan> made = MakePagePlan(worlds, 1, ticks);
  if (made && world >= 0 && static_cast<std::size_t>(world) < made->points.size()) {
    const ExperimentPlan& plan = made->plan;
    const std::size_t point = made->points[world];
    row.seed = static_cast<std::uint64_t>(seed);
    row.result = RunSeed({.def = plan.grid.World(plan.world, point),
                          .seed = row.seed,
                          .ticks = plan.ticks,
                          .samples = &row.samples,
                          .every_tick = false,
                          .sample_every = plan.sample_every});
    text = ExperimentRowText(plan.grid.Columns(point), row);
    record = RunRecord(row.result, row.samples);
  }
  JsonWriter json;
  json.BeginObject().Field("row", text).Field("record", record).Key("result");
  if (text.empty()) {
    json.Null();
  } else {
    // The mean strength the row says, to its six decimals.
    char mean[64];
    std::snprintf(mean, sizeof mean, "%.6f", row.result.mean_strength);
    json.BeginObject()
        .Field("end", EndName(row.result.outcome))
        .Field("end_tick", row.result.end_tick)
        .Field("population", row.result.population)
        .Field("mean_strength", std::strtod(mean, nullptr))
        .EndObject();
  }
  return Give(json.EndObject().text());
}

// The worlds of settings ("name=value" a line) with NAME over LIST (vary
// "NAME=LIST", as --vary takes it): {"kind": "said", "worlds": [{"label":
// "mating_exponent=0", "settings": its settings a line}, ...]}, or
// {"kind": "refused", "text": why, in the batch runner's words}.
EMSCRIPTEN_KEEPALIVE char* quorblet_sweep_vary(const char* settings, const char* vary) {
  WorldDef base;
  Grid grid;
  Result<> taken = SetLines(base, settings);
  if (taken) taken = AddVary(grid, base, vary);
  if (taken) taken = CheckGrid(base, grid);
  if (taken && grid.Points() > kMostPageWorlds) taken = Refused("an experiment takes at most four worlds");
  const std::string why = taken ? std::string() : taken.failure().line;
  JsonWriter json;
  json.BeginObject().Field("kind", why.empty() ? "said" : "refused").Field("text", why);
  if (why.empty()) {
    json.Key("worlds").BeginArray();
    for (std::size_t point = 0; point < grid.Points(); ++point) {
      std::string lines;
      for (const std::string& setting : Settings(grid.World(base, point))) lines += setting + "\n";
      json.BeginObject().Field("label", grid.Label(point)).Field("settings", lines).EndObject();
    }
    json.EndArray();
  }
  return Give(json.EndObject().text());
}

}  // extern "C"
