// The experiment file's own keys (seeds, ticks, [vary]); the rest is a
// world file's and read as one.
#include "batch/experiment_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "run/comparison.h"
#include "run/point_summary.h"
#include "words/numbers.h"
#include "words/quote.h"
#include "words/seeds.h"

namespace quorblet {

namespace {

// Reads an experiment's TOML text into a FileExperiment and merges it with the command line into
// BatchOptions. ReadExperimentText has the world's settings read first, because the seeds and the
// varied values are then checked against that world. BuildExperiment starts from the file's
// result, lays the world file, --set and --vary over it in that order, checks the resulting grid
// and only then fills the options. The first failure ends the work and is returned as a Result;
// those found here in a key or value of the file start with the place that At words.
std::string At(const std::string& where, const toml::source_region& at) {
  return where + " line " + std::to_string(at.begin.line) + " column " + std::to_string(at.begin.column) + ": ";
}

// A record's [output] table: where its run wrote, which is for the reader
// (the files are named again on the command line, never written over from
// a record), and the report's band, which is taken.
Result<> ReadOutput(const toml::node& node, const std::string& where, FileExperiment* e) {
  const toml::table* output = node.as_table();
  if (!output) return Refused(At(where, node.source()) + "output must be a table: [output] band = \"ci\"");
  for (const auto& [key, value] : *output) {
    const std::string name(key.str());
    // value_exact does not convert, so text is empty for a number, a bool or a table, and the
    // branches below can refuse a wrong type by testing it.
    const auto text = value.value_exact<std::string>();
    if (name == "band") {
      if (!text || (*text != "ci" && *text != "percentiles"))
        return Refused(At(where, value.source()) + "output band takes \"ci\" or \"percentiles\"");
      e->choices.band_ci = *text == "ci";
    } else if (name == "summary_at") {
      // A multiple of the samples' cadence: checked with the options.
      const auto tick = text && *text != "end" ? ParseWhole(*text, 1, kMostTicks) : std::nullopt;
      // tick is empty for "end" as well as for bad text, so "end" has to be tested by itself: "75"
      // gives tick 75, "end" passes without one, "0" is refused. Past this test tick can be read
      // whenever the text is not "end".
      if (!text || (*text != "end" && !tick))
        return Refused(At(where, value.source()) + "output summary_at takes a sample tick (\"75\", ...) or \"end\"");
      e->choices.summary_at = *text == "end" ? kSummaryAtEnd : static_cast<std::int32_t>(*tick);
    } else if (name == "points") {
      const auto points = text ? ParseWholeList(*text, 1, kMaxGridPoints, Comparison::kMostShown) : std::nullopt;
      if (!points)
        return Refused(At(where, value.source()) + "output points takes a list of point numbers (\"1,3,5-7\")");
      e->choices.points = *points;
    } else if (name == "paired") {
      const auto flag = value.value_exact<bool>();
      if (!flag) return Refused(At(where, value.source()) + "output paired takes true or false");
      e->choices.paired = *flag;
    } else if (name == "record_of" || name == "rows" || name == "samples" || name == "summary" || name == "report") {
      if (!text) return Refused(At(where, value.source()) + "output " + name + " takes a file name");
    } else {
      // Placed at the key rather than the value, since it is the name that is refused.
      return Refused(At(where, key.source()) + "output has no " + Quote(name) +
                     ": it takes record_of, rows, samples, summary, summary_at, paired, report, band and points");
    }
  }
  return {};
}

Result<> ReadVary(const toml::node& node, const std::string& where, FileExperiment* e) {
  const toml::table* vary = node.as_table();
  if (!vary) return Refused(At(where, node.source()) + "vary must be a table: [vary] NAME = [values]");
  // In the file's own order (a table keeps its keys sorted): the grid's
  // first axis is the one written first.
  std::vector<std::pair<const toml::key*, const toml::node*>> axes;
  for (const auto& [key, value] : *vary) axes.emplace_back(&key, &value);
  const auto begin = [](const toml::key* k) { return std::pair{k->source().begin.line, k->source().begin.column}; };
  std::stable_sort(axes.begin(), axes.end(),
                   [&](const auto& a, const auto& b) { return begin(a.first) < begin(b.first); });
  for (const auto& [key_at, value_at] : axes) {
    const toml::node& value = *value_at;
    const std::string name(key_at->str());
    Result<> added;
    if (const toml::array* list = value.as_array()) {
      std::vector<double> values;
      for (const toml::node& item : *list) {
        if (!item.is_number()) return Refused(At(where, item.source()) + name + ": a varied parameter takes numbers");
        // TOML keeps integers and floats apart, and a list such as [0, 0.5, 2] holds both. The
        // is_number test above ensures that either read has a value.
        values.push_back(item.is_integer() ? static_cast<double>(*item.value<std::int64_t>()) : *item.value<double>());
      }
      const std::optional<Param> p = FindParam(name);
      // The name is looked up here because the list form of AddAxis takes a Param; the text form
      // below is given the name itself.
      added = !p ? Refused(UnknownParameter(name)) : AddAxis(e->grid, e->world.world, *p, values);
    } else if (const auto text = value.value_exact<std::string>()) {
      added = AddAxis(e->grid, e->world.world, name, *text);
    } else {
      added = Refused(name + ": a varied parameter takes a list of values, [0, 2, 8], or a range \"START:END:STEP\"");
    }
    // The reasons gathered in added say nothing of where they arose, so the place is put in front
    // here, once for all three forms.
    if (!added) return Refused(At(where, value.source()) + added.failure().line);
  }
  return {};
}

}  // namespace

Result<> ReadExperimentText(const std::string& text, const std::string& path, FileExperiment* e) {
  const std::string where = "experiment file " + Quote(path);
  const Result<toml::table> parsed = ParseToml(text, path, where);
  if (!parsed) return parsed.failure();
  const toml::table& table = *parsed;
  // The names passed are the keys read further down, so a key added to or dropped from this
  // function has to change in that list too.
  if (Result<> read = ReadWorldTable(table, where, &e->world, "seeds,ticks,sample_every,vary,measure,output"); !read)
    return read;
  if (const toml::node* output = table.get("output")) {
    if (Result<> read = ReadOutput(*output, where, e); !read) return read;
  }
  if (const toml::node* seeds = table.get("seeds")) {
    const auto list = seeds->value_exact<std::string>();
    const auto one = seeds->value_exact<std::int64_t>();
    // Read for the file's own world.
    const std::uint64_t last = LastSeed(e->world.world);
    // Text is read as a list and a bare integer as one seed, so seeds = 7 gives {7}. When e->seeds
    // starts empty, as in BuildExperiment, anything else leaves it empty and is refused below.
    if (list) e->seeds = ParseSeedList(*list, last);
    else if (const auto seed = one ? SeedOf(*one, last) : std::nullopt) e->seeds = std::vector<std::uint64_t>{*seed};
    if (!e->seeds) {
      return Refused(At(where, seeds->source()) + "seeds takes " + std::string(SeedListTakesUpTo(last)));
    }
  }
  if (const toml::node* measure = table.get("measure")) {
    const auto names = measure->value_exact<std::string>();
    const Result<> read = names ? ParseMeasures(*names, &e->measures) : Refused("measure takes names, \"variance,sd\"");
    if (!read) return Refused(At(where, measure->source()) + read.failure().line);
  }
  if (const toml::node* ticks = table.get("ticks")) {
    // Stored before it is tested, so after a refusal e may hold a tick count out of range;
    // BuildExperiment returns without using it. A float such as 100.0 is refused, while 0 is
    // allowed.
    e->ticks = ticks->value_exact<std::int64_t>();
    if (!e->ticks || *e->ticks < 0 || *e->ticks > kMostTicks) {
      return Refused(At(where, ticks->source()) + "ticks takes " + WholeTakes(0, kMostTicks));
    }
  }
  if (const toml::node* every = table.get("sample_every")) {
    e->choices.sample_every = every->value_exact<std::int64_t>();
    if (!e->choices.sample_every || *e->choices.sample_every < 1 || *e->choices.sample_every > kMostTicks) {
      return Refused(At(where, every->source()) + "sample_every takes " + WholeTakes(1, kMostTicks));
    }
  }
  if (const toml::node* vary = table.get("vary")) {
    if (Result<> read = ReadVary(*vary, where, e); !read) return read;
    // Asks the table, which shows what this file itself wrote. A --set of a varied parameter is no
    // clash and is settled in BuildExperiment.
    for (const GridAxis& a : e->grid.axes()) {
      if (table.get(Info(a.param).name)) {
        return Refused(At(where, table.get(Info(a.param).name)->source()) + std::string(Info(a.param).name) +
                       " is both set and varied: give it one value or a list under [vary]");
      }
    }
  }
  return {};
}

namespace {

Result<> ReadExperimentFile(const std::string& path, FileExperiment* e) {
  const Result<std::string> text = ReadWholeFile(path, "experiment file " + Quote(path));
  if (!text) return text.failure();
  return ReadExperimentText(*text, path, e);
}

// The parameter a --set sets at the start, if it is one ("NAME=VALUE" with no "@TICK").
std::optional<Param> StartParam(const std::string& assignment) {
  const std::size_t equals = assignment.find('=');
  // Only a start value counts: "death_max=0" gives death_max, while "death_max=0@5000" is a change
  // at a tick and gives nothing, as does text without "=".
  if (equals == std::string::npos || assignment.find('@', equals) != std::string::npos) return std::nullopt;
  return FindParam(std::string_view(assignment).substr(0, equals));
}

}  // namespace

Result<> BuildExperiment(const CLI::App& app, const cli::WorldOptions& world, BatchOptions* o) {
  // Everything is merged in this local first. The options are not written until the grid has
  // passed its checks, so a refusal before that leaves *o as it was.
  FileExperiment e;
  if (!o->experiment.experiment.empty()) {
    if (Result<> read = ReadExperimentFile(o->experiment.experiment, &e); !read) return read;
  }
  if (!world.file.empty()) {
    if (Result<> read = ReadWorldFile(world.file, &e.world); !read) return read;
  }
  for (const std::string& set : world.sets) {
    // A --set with a tick leaves the file's axis in place, since StartParam gives nothing for it.
    if (Result<> taken = SetAssignment(e.world.world, set); !taken) return Refused("--set " + taken.failure().line);
    // Fixed on the command line: no longer varied by the file.
    if (const auto p = StartParam(set)) e.grid.Remove(*p);
  }
  // Kept apart from the file's grid so that the clash test below sees only --vary axes; one the
  // file varies and --set fixes has already been removed.
  Grid line;  // the command line's own
  for (const std::string& vary : o->experiment.vary) {
    if (Result<> added = AddVary(line, e.world.world, vary); !added) return Refused("--vary " + added.failure().line);
  }
  for (const GridAxis& a : line.axes()) {
    for (const std::string& set : world.sets) {
      if (StartParam(set) == a.param) {
        return Refused(std::string(Info(a.param).name) +
                       " is both set (--set) and varied (--vary): give it one or the other");
      }
    }
    e.grid.Put(a);
  }
  // Counted on the merged grid, where axes multiply: 3 values of one parameter and 5 of another
  // make 15 points. Testing this before CheckGrid also bounds the number of points it may have to
  // check.
  if (e.grid.Points() > kMaxGridPoints)
    return Refused("a grid has at most " + std::to_string(kMaxGridPoints) + " points");
  if (Result<> checked = CheckGrid(e.world.world, e.grid); !checked) return checked;
  o->world.world = e.world.world;
  o->world.from = e.world.from;
  o->experiment.grid = std::move(e.grid);
  // Read only now because the largest seed depends on the world, which --world and --set may have
  // changed. The file's seeds serve only when the command line gave no list.
  if (Result<> read = cli::ReadSeeds(o->world.world, o->seed_words, &o->seed, &o->seeds); !read) return read;
  if (!o->seeds) o->seeds = e.seeds;
  // Measures add up instead of overriding: the file's join those already in the options.
  for (const Measure m : e.measures.list()) o->measures.add(m);
  // Asks app whether --ticks was given, and e.ticks only whether it is present, so ticks = 0 in
  // the file still counts.
  if (app.count("--ticks") == 0 && e.ticks) o->ticks = *e.ticks;
  TakeGiven(app, e.choices, &o->choices);
  if (!o->seeds) return Refused("an experiment needs its seeds: --seeds LIST, or seeds = \"A-B\" in its file");
  return {};
}

}  // namespace quorblet
