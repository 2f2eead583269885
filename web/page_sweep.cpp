// The page's experiment, run by its Web Workers, each of which loads the
// page's own program (its main then does nothing, as there is no page): a
// grid's runs one seed at a time with the sweep's own RunSeed, each row
// written by the experiments' own row writer, so that the page's CSV is the
// batch runner's for the same grid byte for byte.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "run/experiment.h"
#include "run/grid.h"
#include "run/sweep.h"
#include "web/page_json.h"

namespace {

using namespace quorblet;

char* Give(const std::string& text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

// The base world of settings ("name=value" a line) and the grid of one
// axis NAME=LIST (none when vary is empty); empty when they hold, else why
// not, as the batch runner's --set and --vary word it.
std::string Plan(const std::string& settings, const std::string& vary, WorldDef* base, Grid* grid) {
  std::size_t at = 0;
  while (at < settings.size()) {
    std::size_t end = settings.find('\n', at);
    if (end == std::string::npos) end = settings.size();
    const std::string line = settings.substr(at, end - at);
    at = end + 1;
    if (line.empty()) continue;
    const std::string why = SetAssignment(*base, line);
    if (!why.empty()) return why;
  }
  std::string why = CheckWorld(*base);
  if (!why.empty() || vary.empty()) return why;
  const std::size_t eq = vary.find('=');
  if (eq == std::string::npos) return "vary " + vary + ": it takes the form NAME=LIST";
  why = AddAxis(*grid, *base, vary.substr(0, eq), vary.substr(eq + 1));
  return why.empty() ? CheckGrid(*base, *grid) : why;
}

}  // namespace

extern "C" {

// The experiment's plan: {"kind": "said", "header": the rows' header line,
// "points": [{"label": "mating_exponent=0", "lead": "0,"}, ...]}, or
// {"kind": "refused", "text": why}.
EMSCRIPTEN_KEEPALIVE char* quorblet_sweep_plan(const char* settings, const char* vary) {
  WorldDef base;
  Grid grid;
  const std::string why = Plan(settings, vary, &base, &grid);
  JsonWriter json;
  json.BeginObject().Field("kind", why.empty() ? "said" : "refused").Field("text", why);
  if (why.empty()) {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    if (out != nullptr) {
      WriteExperimentHeader(grid, out);
      std::fclose(out);
    }
    json.Field("header", text != nullptr ? std::string(text, size) : std::string());
    std::free(text);
    json.Key("points").BeginArray();
    for (std::size_t point = 0; point < grid.Points(); ++point) {
      json.BeginObject().Field("label", grid.Label(point)).Field("lead", grid.Columns(point)).EndObject();
    }
    json.EndArray();
  }
  return Give(json.EndObject().text());
}

// One run, the plan's point (as numbered there) for seed, to ticks:
// {"row": its row as the batch runner writes it, its newline included,
// "tick": [...], "population": [...], "mean": [...] (its samples)}; the row
// "" when the plan does not hold.
EMSCRIPTEN_KEEPALIVE char* quorblet_sweep_row(const char* settings, const char* vary, int point, int seed, int ticks) {
  WorldDef base;
  Grid grid;
  SweepRow row;
  std::string text;
  if (Plan(settings, vary, &base, &grid).empty() && point >= 0 && static_cast<std::size_t>(point) < grid.Points()) {
    row.seed = seed;
    row.result = RunSeed({.def = grid.World(base, point), .seed = static_cast<std::uint64_t>(seed), .ticks = ticks, .samples = &row.samples});
    text = ExperimentRowText(grid.Columns(point), row);
  }
  JsonWriter json;
  json.BeginObject().Field("row", text).Key("tick").BeginArray();
  for (const PopulationSample& s : row.samples) json.Int(s.tick);
  json.EndArray().Key("population").BeginArray();
  for (const PopulationSample& s : row.samples) json.Int(s.population);
  json.EndArray().Key("mean").BeginArray();
  for (const PopulationSample& s : row.samples) json.Number(s.mean_strength);
  return Give(json.EndArray().EndObject().text());
}

}  // extern "C"
