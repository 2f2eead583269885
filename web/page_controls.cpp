// The controls around the canvas, called from the page's script
// (page.js): the run's state, its samples and the key to the screen's
// colours, the pace, one tick, a new run, a rule changed at the next tick
// exactly as the World dialog's OK changes it, the three saves, and the
// address that replays the run as watched. Every text returned is JSON (an
// answer as page_answer.h writes it, or the data asked for) in memory the
// caller frees. While a dialog is open on the canvas, the run is the
// dialog's: every control but the state refuses.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "display/icons.h"
#include "explore/run_panel.h"
#include "explore/save_screen.h"
#include "explore/say_changes.h"
#include "explore/watched_run.h"
#include "platform/graphics.h"
#include "platform/pace.h"
#include "platform/screen.h"
#include "sim/end_words.h"
#include "sim/generator.h"
#include "sim/rule_change.h"
#include "sim/world_text.h"
#include "web/page_answer.h"
#include "web/page_json.h"
#include "web/page_program.h"
#include "web/rule_change.h"
#include "web/second_world.h"
#include "web/strength_key.h"
#include "web/world_settings.h"
#include "words/quote.h"
#include "words/seeds.h"

using quorblet::WebProgram;

namespace quorblet {
namespace {

constexpr const char* kDialogOpen = "Close the dialog on the screen first (Escape)";

char* Give(const std::string& text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

char* Reply(AnswerKind kind, const std::string& text = "") { return Give(Answer(kind, text)); }
char* Refuse(const std::string& why) { return Reply(AnswerKind::refused, why); }
char* Quiet() { return Reply(AnswerKind::quiet); }

// "name low..high", as the World dialog labels its field.
std::string Label(const ParamInfo& info) {
  return std::string(info.name) + " " + FormatNumber(info.low) + ".." +
         (info.param == Param::population ? std::string("capacity") : FormatNumber(info.high));
}

// The help line under a parameter: what it takes, and when it acts.
std::string Help(const ParamInfo& info) {
  const std::string takes = info.param == Param::population ? "a whole number from 1 to capacity" : Takes(info);
  return "Takes " + takes +
         (info.rule ? "; changes the running world at the next tick" : "; takes effect with New run");
}

// The seed as the World dialog reads it and words its refusal, for the
// world it is to seed.
std::optional<std::uint64_t> SeedOfText(const std::string& text, const WorldDef& def, std::string* why) {
  const std::optional<std::uint64_t> seed = ParseSeed(text, LastSeed(def));
  if (!seed) *why = SeedRefusal(def, text);
  return seed;
}

bool Busy(WebProgram& p) { return p.backend.dialog_open(); }

// The world's counts by strength ("histogram") and every parameter's value
// as the fields beside the canvas show it ("values": a named value by its
// name, as files write it).
void WriteCountsAndValues(JsonWriter& json, const World& w) {
  json.Key("histogram").BeginArray();
  for (const std::int16_t count : w.Strength) json.Int(count);
  json.EndArray();
  json.Key("values").BeginObject();
  for (int i = 0; i < kParams; ++i) {
    const Param param = static_cast<Param>(i);
    const ParamInfo& info = Info(param);
    json.Field(info.name, SettingText(param, info.rule ? Get(w.rules, param) : Get(w.def, param)));
  }
  json.EndObject();
}

// The compare mode's second world as the state gives it: its tick, the
// living, their mean, its samples, its end or dying out; whole: also its
// histogram and parameters' values.
void WriteSecond(JsonWriter& json, const SecondWorld& second, bool whole) {
  const World& w = second.world();
  std::int32_t population = 0;
  double mean = 0;
  Sample(w, population, mean);
  json.BeginObject()
      .Field("tick", w.time)
      .Field("population", population)
      .Field("mean", mean)
      .Field("capacity", w.def.capacity)
      .Field("samples", static_cast<std::int64_t>(second.samples().size()))
      .Field("custom", !IsDefault(DefinitionOf(w)));
  json.Key("end");
  if (second.outcome().running()) {
    json.Null();
  } else {
    WriteEnd(json, EndOf(second.outcome(), w.time, EndLine(second.outcome(), w.time)));
  }
  json.Key("died_out");
  if (second.died_out()) {
    json.Int(*second.died_out());
  } else {
    json.Null();
  }
  if (whole) {
    WriteCountsAndValues(json, w);
  }
  json.EndObject();
}

// The world of settings ("name=value" a line, as the fields beside the
// canvas give them, or a world file's as the reader gives them), checked
// whole; empty when it holds, else why not.
std::string WorldOfSettings(const std::string& lines, WorldDef* def) {
  const Result<> set = SetLines(*def, lines);
  return set ? std::string() : set.failure().line;
}

// The seed typed (none: a new one, as the program picks one at its start),
// among those def's generator takes.
std::optional<std::uint64_t> SeedOrNew(const char* seed_text, const WorldDef& def, std::string* why) {
  return seed_text[0] == '\0' ? std::optional<std::uint64_t>(randomize()) : SeedOfText(seed_text, def, why);
}

}  // namespace
}  // namespace quorblet

extern "C" {

using namespace quorblet;

// The parameters as the World dialog shows them: name, group, range, whole
// numbers only, a rule (changes at a tick) or the start's; in the page's
// words the meaning (the parameter's plain name) and a line of help.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_parameters() {
  JsonWriter json;
  json.BeginArray();
  for (int i = 0; i < kParams; ++i) {
    const ParamInfo& info = Info(static_cast<Param>(i));
    json.BeginObject()
        .Field("name", info.name)
        .Field("group", info.group)
        .Field("low", info.low)
        .Field("high", info.high)
        .Field("whole", info.whole)
        .Field("rule", info.rule)
        .Field("label", Label(info))
        .Field("meaning", info.meaning)
        .Field("help", Help(info))
        .EndObject();
  }
  return Give(json.EndArray().text());
}

// The seven creature icons as the program paints them, for the page's
// explanation: the palette's colours ("#rrggbb"), and each icon's name and
// its 12 x 12 pixels as palette indices (a hex digit each, rows from the top).
EMSCRIPTEN_KEEPALIVE char* quorblet_page_icons() {
  using Painter = void (*)(Graphics&, int, int);
  static constexpr struct {
    const char* name;
    Painter paint;
  } kIcons[] = {{"young male", _MaleYoung},     {"adult male", _MaleAdult},     {"old male", _MaleOld},
                {"young female", _FemaleYoung}, {"adult female", _FemaleAdult}, {"old female", _FemaleOld},
                {"pregnant female", _Pregnant}};
  Graphics g;
  g.setfillstyle(1, 15);  // the arena's white under them
  g.bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
  JsonWriter json;
  json.BeginObject().Key("palette");
  WritePalette(json);
  json.Key("icons").BeginArray();
  int x = 0;
  for (const auto& icon : kIcons) {
    icon.paint(g, x, 0);
    std::string pixels;
    for (int row = 0; row < 12; ++row) {
      for (int col = 0; col < 12; ++col) pixels += "0123456789abcdef"[g.getpixel(x + col, row) & 15];
    }
    json.BeginObject().Field("name", icon.name).Field("pixels", pixels).EndObject();
    x += 16;
  }
  return Give(json.EndArray().EndObject().text());
}

// The strength spots' colours as the screen paints them (strength_key.h).
EMSCRIPTEN_KEEPALIVE char* quorblet_page_strength_key() {
  JsonWriter json;
  WriteStrengthKey(json);
  return Give(json.text());
}

// The run as it stands: its tick, the living now and their mean strength,
// how many samples the chart has, the histogram's counts as last drawn;
// brief (not 0): without the counts, the world's values and changes.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_state(WebProgram* p, int brief) {
  const World& w = p->world();
  std::int32_t population = 0;
  double mean = 0;
  Sample(w, population, mean);
  const WatchedRun& run = p->loop->run();
  const char* state = p->state == RunState::running   ? "running"
                      : p->state == RunState::stopped ? "stopped"
                                                      : "finished";
  JsonWriter json;
  json.BeginObject()
      // As a string: a philox seed may be past the numbers JavaScript holds exactly.
      .Field("seed", std::to_string(run.seed))
      .Field("tick", w.time)
      .Field("population", population)
      .Field("mean", mean)
      .Field("capacity", w.def.capacity)
      .Field("samples", static_cast<std::int64_t>(run.seam.samples().size()))
      // Which run the samples are of: a new run (New run, Run again, the
      // World dialog's) starts them afresh.
      .Field("run", std::to_string(p->runs) + "." + std::to_string(run.seam.starts()))
      .Field("pace", p->backend.dialog_open() ? std::string("paused") : PaceLabel(p->backend.pace()))
      .Field("step", p->backend.pace_step())
      .Field("paused", p->backend.pace().paused())
      .Field("dialog", p->backend.dialog_open())
      .Field("custom", !IsDefault(DefinitionOf(w)))
      .Field("state", state);
  json.Key("end");
  if (p->end) {
    WriteEnd(json, *p->end);
  } else {
    json.Null();
  }
  json.Key("died_out");
  if (p->backend.died_out() >= 0) {
    json.Int(p->backend.died_out());
  } else {
    json.Null();
  }
  json.Field("recording", run.recording != nullptr);
  json.Key("second");
  if (p->second) {
    WriteSecond(json, *p->second, brief == 0);
  } else {
    json.Null();
  }
  if (brief == 0) {
    WriteCountsAndValues(json, w);
    json.Key("changes").BeginArray();
    for (const WorldChange& c : w.changes) {
      json.String(ChangeLine(c, w.time));
    }
    json.EndArray();
  }
  return Give(json.EndObject().text());
}

// The chart's samples from the one numbered from on: their ticks, the
// living and their mean strength, as the screen's chart plots them; of the
// run watched, or (second not 0) of the compare mode's second world.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_samples(WebProgram* p, int from, int second) {
  static const std::vector<PopulationSample> kNone;
  const std::vector<PopulationSample>& samples = second == 0 ? p->loop->run().seam.samples()
                                                 : p->second ? p->second->samples()
                                                             : kNone;
  const std::size_t first = from < 0 ? 0 : std::min(samples.size(), static_cast<std::size_t>(from));
  JsonWriter json;
  json.BeginObject().Field("from", static_cast<std::int64_t>(first));
  json.Key("tick").BeginArray();
  for (std::size_t i = first; i < samples.size(); ++i) json.Int(samples[i].tick);
  json.EndArray().Key("population").BeginArray();
  for (std::size_t i = first; i < samples.size(); ++i) json.Int(samples[i].population);
  json.EndArray().Key("mean").BeginArray();
  for (std::size_t i = first; i < samples.size(); ++i) json.Number(samples[i].mean_strength);
  return Give(json.EndArray().EndObject().text());
}

// A step of the wheel's ladder (0 paused ... the last flat out).
EMSCRIPTEN_KEEPALIVE char* quorblet_page_pace(WebProgram* p, int step) {
  if (Busy(*p)) return Refuse(kDialogOpen);
  const Pace pace = PaceOfStep(step);
  if (!pace.paused()) p->last_going = pace;
  p->until.reset();
  p->backend.set_pace(pace);
  Wake(*p);
  return Quiet();
}

// Pause, or go on at the pace the run had before its pause.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_pause(WebProgram* p) {
  if (Busy(*p)) return Refuse(kDialogOpen);
  const Pace now = p->backend.pace();
  p->until.reset();
  if (now.paused()) {
    p->backend.set_pace(p->last_going);
  } else {
    p->last_going = now;
    p->backend.set_pace(Pace::Paused());
  }
  Wake(*p);
  return Quiet();
}

// One tick, then paused.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_step(WebProgram* p) {
  if (Busy(*p)) return Refuse(kDialogOpen);
  if (p->state != RunState::running) return Refuse("The run has ended: Go on, Run again or New run");
  const Pace now = p->backend.pace();
  if (!now.paused()) p->last_going = now;
  p->until = p->world().time + 1;
  p->after_until = Pace::Paused();
  p->backend.set_pace(Pace::FlatOut());
  Wake(*p);
  return Quiet();
}

// A rule parameter changed from the next tick on, as the World dialog's OK
// changes it; a start parameter is checked and kept for the next New run.
// Empty when the rule changed; else one line saying why not, or for a start
// parameter that it takes effect with New run.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_set(WebProgram* p, const char* name, const char* value) {
  if (Busy(*p)) return Refuse(kDialogOpen);
  const Result<RuleSet> set = SetAtNextTick(p->world(), name, value, p->state == RunState::finished);
  if (!set) return Refuse(set.failure().line);
  if (set->changes.empty()) return Reply(set->kind, set->text);
  SayChanges(set->changes);
  Wake(*p);  // the title names the world changed
  return Quiet();
}

// A new run from tick 0 of the seed (none: a new one) and the settings (the
// fields beside the canvas); in compare mode (compare not 0) with a second
// world of second's settings (the fields beside the second canvas). Says
// the seed when it started, else why not.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_new_run(WebProgram* p, const char* seed_text, const char* settings,
                                                 int compare, const char* second) {
  if (Busy(*p)) return Refuse(kDialogOpen);
  std::string why;
  // The generator has no field: a new run keeps the run's, as the window's
  // World dialog does. The settings are read first, for the seeds their
  // world takes; the seed's refusal comes before theirs.
  WorldDef def;
  def.generator = p->world().def.generator;
  const std::string setting_why = WorldOfSettings(settings, &def);
  const std::optional<std::uint64_t> seed = SeedOrNew(seed_text, def, &why);
  if (!seed) return Refuse("Not started: " + why);
  why = setting_why;
  if (!why.empty()) return Refuse("Not started: " + why);
  WorldDef other;
  if (compare != 0) {
    why = WorldOfSettings(second, &other);
    if (!why.empty()) return Refuse("Not started: the second world: " + why);
  }
  p->second_def.reset();
  if (compare != 0) p->second_def = other;
  p->second.reset();
  StartRun(*p, def, *seed);
  return Reply(AnswerKind::said, "New run of seed " + std::to_string(*seed));
}

// A world file opened on the page, name, as the reader gave it (its
// settings a line): a new run of its world from tick 0, of the seed it
// names (Save world writes one; file_seed, or -1), else of the seed typed,
// else of a new one; says so, or why not.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_open_world(WebProgram* p, const char* name, const char* settings,
                                                    int file_seed, const char* seed_text) {
  if (Busy(*p)) return Refuse(kDialogOpen);
  WorldDef def;
  std::string why = WorldOfSettings(settings, &def);
  if (!why.empty()) return Refuse("Not opened: " + why);
  const std::optional<std::uint64_t> seed =
      file_seed >= 0 ? std::optional<std::uint64_t>(file_seed) : SeedOrNew(seed_text, def, &why);
  if (!seed) return Refuse("Not opened: " + why);
  StartRun(*p, def, *seed);
  return Reply(AnswerKind::said, "Opened " + Quote(name) + ": a new run of seed " + std::to_string(*seed) +
                                     (file_seed >= 0 ? ", the file's" : ""));
}

// The same seed and world (with every change so far) from tick 0.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_run_again(WebProgram* p) {
  if (Busy(*p)) return Refuse(kDialogOpen);
  StartRun(*p, DefinitionOf(p->world()), SeedOf(*p));
  return Quiet();
}

// After a key or End run stopped it, the same run goes on from that tick.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_go_on(WebProgram* p) {
  if (p->state != RunState::stopped || !p->loop->GoOn()) return Refuse("The run cannot go on: Run again or New run");
  p->state = RunState::running;
  p->end.reset();
  p->backend.set_end("");
  p->backend.drop_keys();
  Wake(*p);
  return Quiet();
}

// The screen ("screen"), the world file ("world") or the recording
// ("recording": started, or finished when one is going) into the
// downloads; what became of it.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_save(WebProgram* p, const char* name) {
  const std::optional<SaveKind> kind = SaveKindNamed(name);
  if (!kind) return Refuse("no save named " + Quote(name));
  if (Busy(*p)) return Refuse(kDialogOpen);
  WatchedRun& run = p->loop->run();
  const World& w = p->world();
  const std::string note = WorldNote(DefinitionOf(w), run.seed, w.time, "--screenshot");
  const Result<std::string> said =
      *kind == SaveKind::screen  ? SaveScreen(run.screen(), DefaultScreenName(run.seed, w.time), note)
      : *kind == SaveKind::world ? SaveWorld(DefinitionOf(w), run.seed, DefaultWorldName(run.seed, w.time))
                                 : SetRecording(run, run.recording == nullptr);
  p->page.offer_downloads();
  Wake(*p);
  return said ? Reply(AnswerKind::said, *said) : Refuse(said.failure().line);
}

// The query that replays the run as watched, to the tick shown, and that tick.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_link(WebProgram* p) {
  const std::int32_t tick = p->world().time;
  JsonWriter json;
  json.BeginObject().Field("query", PageQuery(*p, tick)).Field("tick", tick);
  return Give(json.EndObject().text());
}

}  // extern "C"
