// The controls around the canvas, called from the page's script
// (page.js): the run's state as JSON, the pace, one tick, a new run, a rule
// changed at the next tick exactly as the World dialog's OK changes it, the
// three saves, and the address that replays the run as watched. Every text
// returned is in memory the caller frees; a refusal's (a control that could
// not do what it was asked) starts with '!', which the page shows as an
// error. While a dialog is open on the canvas, the run is the dialog's:
// every control but the state refuses.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/icons.h"
#include "explore/run_panel.h"
#include "explore/save_screen.h"
#include "explore/watched_run.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "platform/sdl/pace.h"
#include "sim/world_text.h"
#include "web/page_program.h"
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

// A control's refusal, marked as one for the page.
char* Refuse(const std::string& why) { return Give("!" + why); }

std::string Json(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

const char* Bool(bool b) { return b ? "true" : "false"; }

// "name low..high", as the World dialog labels its field.
std::string Label(const ParamInfo& info) {
  return std::string(info.name) + " " + FormatNumber(info.low) + ".." +
         (info.param == Param::population ? std::string("capacity") : FormatNumber(info.high));
}

// The pace of a step of the wheel's ladder.
Pace PaceOfStep(int step) {
  if (step <= kPausedStep) return Pace::Paused();
  if (step >= kFlatOutStep) return Pace::FlatOut();
  return Pace::PerSecond(pace_rate(step));
}

// The seed as the World dialog reads it and words its refusal, for the
// world it is to seed.
std::optional<std::uint64_t> SeedOfText(const std::string& text, const WorldDef& def, std::string* why) {
  const std::optional<std::uint64_t> seed = ParseSeed(text, LastSeed(def));
  if (!seed) *why = "seed=" + Shown(text) + ": seed takes " + std::string(SeedTakes(def));
  return seed;
}

bool Busy(WebProgram& p) { return p.backend.dialog_open(); }

}  // namespace
}  // namespace quorblet

extern "C" {

using namespace quorblet;

// The parameters as the World dialog shows them: name, group, range, whole
// numbers only, a rule (changes at a tick) or the start's, label, meaning.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_parameters() {
  std::string out = "[";
  for (int i = 0; i < kParams; ++i) {
    const ParamInfo& info = Info(static_cast<Param>(i));
    if (i > 0) out += ",";
    out += "{\"name\":" + Json(std::string(info.name)) + ",\"group\":" + Json(std::string(info.group)) +
           ",\"low\":" + FormatNumber(info.low) + ",\"high\":" + FormatNumber(info.high) +
           ",\"whole\":" + Bool(info.whole) + ",\"rule\":" + Bool(info.rule) +
           ",\"label\":" + Json(Label(info)) + ",\"meaning\":" + Json(std::string(info.meaning)) + "}";
  }
  return Give(out + "]");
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
  std::string out = "{\"palette\":[";
  for (int i = 0; i < 16; ++i) {
    char colour[16];
    std::snprintf(colour, sizeof colour, "\"#%02x%02x%02x\"", kVgaPalette[i].r, kVgaPalette[i].g, kVgaPalette[i].b);
    out += (i > 0 ? "," : "") + std::string(colour);
  }
  out += "],\"icons\":[";
  int x = 0;
  for (const auto& icon : kIcons) {
    icon.paint(g, x, 0);
    std::string pixels;
    for (int row = 0; row < 12; ++row) {
      for (int col = 0; col < 12; ++col) pixels += "0123456789abcdef"[g.getpixel(x + col, row) & 15];
    }
    out += (x > 0 ? "," : "") + std::string("{\"name\":") + Json(icon.name) + ",\"pixels\":\"" + pixels + "\"}";
    x += 16;
  }
  return Give(out + "]}");
}

// The run as it stands; brief (not 0): without the world's values and
// changes.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_state(WebProgram* p, int brief) {
  const World& w = p->world();
  std::string values = "{";
  for (int i = 0; i < kParams && brief == 0; ++i) {
    const Param param = static_cast<Param>(i);
    const ParamInfo& info = Info(param);
    if (i > 0) values += ",";
    values += Json(std::string(info.name)) + ":" + Json(FormatNumber(info.rule ? Get(w.rules, param) : Get(w.def, param)));
  }
  values += "}";
  std::string changes = "[";
  for (std::size_t i = 0; i < w.changes.size() && brief == 0; ++i) {
    const WorldChange& c = w.changes[i];
    if (changes.size() > 1) changes += ",";
    changes += Json(std::string(c.tick <= w.time ? "changed at tick " : "changes at tick ") + std::to_string(c.tick) +
                    ": " + std::string(Info(c.param).name) + "=" + FormatNumber(c.value));
  }
  changes += "]";
  std::int32_t population = 0;
  double mean = 0;
  Sample(w, population, mean);
  const WatchedRun& run = p->loop->run();
  const char* state = p->state == RunState::running ? "running" : p->state == RunState::stopped ? "stopped" : "finished";
  // As a string: a philox seed may be past the numbers JavaScript holds exactly.
  std::string out = "{\"seed\":" + Json(std::to_string(run.seed)) + ",\"tick\":" + std::to_string(w.time) +
                    ",\"population\":" + std::to_string(population) +
                    ",\"pace\":" + Json(p->backend.dialog_open() ? "paused" : PaceLabel(p->backend.pace())) +
                    ",\"step\":" + std::to_string(p->backend.pace_step()) +
                    ",\"paused\":" + Bool(p->backend.pace().paused()) + ",\"dialog\":" + Bool(p->backend.dialog_open()) +
                    ",\"custom\":" + Bool(!IsDefault(DefinitionOf(w))) + ",\"state\":\"" + state + "\"" +
                    ",\"end\":" + Json(p->end_line) +
                    ",\"died_out\":" + (p->backend.died_out() >= 0 ? std::to_string(p->backend.died_out()) : std::string("null")) +
                    ",\"recording\":" + Bool(run.recording != nullptr) + ",\"values\":" + values +
                    ",\"changes\":" + changes + "}";
  return Give(out);
}

// A step of the wheel's ladder (0 paused ... the last flat out).
EMSCRIPTEN_KEEPALIVE char* quorblet_page_pace(WebProgram* p, int step) {
  if (Busy(*p)) return Refuse(kDialogOpen);
  const Pace pace = PaceOfStep(step);
  if (!pace.paused()) p->last_going = pace;
  p->until.reset();
  p->backend.set_pace(pace);
  Wake(*p);
  return Give("");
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
  return Give("");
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
  return Give("");
}

// A rule parameter changed from the next tick on, as the World dialog's OK
// changes it; a start parameter is checked and kept for the next New run.
// Empty when the rule changed; else one line saying why not, or for a start
// parameter that it takes effect with New run.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_set(WebProgram* p, const char* name, const char* value) {
  if (Busy(*p)) return Refuse(kDialogOpen);
  World& w = p->world();
  WorldDef checked;
  const std::string why = Set(checked, name, value);
  if (!why.empty()) return Refuse("Not taken: " + why);
  const Param param = *FindParam(name);
  const ParamInfo& info = Info(param);
  const double v = Get(checked, param);
  if (!info.rule) {
    return Give(v == Get(w.def, param) ? std::string() : std::string(info.name) + " shapes only the start: it takes effect with New run");
  }
  if (v == Get(w.rules, param)) return Give("");
  if (p->state == RunState::finished) return Refuse("The run has ended: Run again or New run");
  const WorldChange change{w.time + 1, param, v};
  // Set already (the field's Enter and then its change event): nothing to do.
  for (const WorldChange& c : w.changes) {
    if (c.tick == change.tick && c.param == param && c.value == v) return Give("");
  }
  WorldDef whole = DefinitionOf(w);
  InsertChange(whole.changes, change);
  const std::string problem = CheckWorld(whole);
  if (!problem.empty()) return Refuse("Not taken: " + problem);
  AddChange(w, change);
  std::fprintf(stderr, "changed at tick %d: %s=%s\n", change.tick, name, FormatNumber(v).c_str());
  Wake(*p);  // the title names the world changed
  return Give("");
}

// A new run from tick 0 of the seed and the settings ("name=value" a line:
// the fields beside the canvas); empty when it started, else why not.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_new_run(WebProgram* p, const char* seed_text, const char* settings) {
  if (Busy(*p)) return Refuse(kDialogOpen);
  // The settings first, for the seeds their world takes; the seed's
  // refusal comes before theirs.
  std::string why, setting_why;
  // The generator has no field: a new run keeps the run's, as the window's
  // World dialog does.
  WorldDef def;
  def.generator = p->world().def.generator;
  const std::string lines = settings;
  std::size_t at = 0;
  while (at < lines.size()) {
    std::size_t end = lines.find('\n', at);
    if (end == std::string::npos) end = lines.size();
    const std::string line = lines.substr(at, end - at);
    at = end + 1;
    if (line.empty()) continue;
    const std::size_t eq = line.find('=');
    setting_why = eq == std::string::npos ? Quote(line) + ": a setting takes the form NAME=VALUE"
                                          : Set(def, line.substr(0, eq), line.substr(eq + 1));
    if (!setting_why.empty()) break;
  }
  const std::optional<std::uint64_t> seed = SeedOfText(seed_text, def, &why);
  if (!seed) return Refuse("Not started: " + why);
  if (!setting_why.empty()) return Refuse("Not started: " + setting_why);
  why = CheckWorld(def);
  if (!why.empty()) return Refuse("Not started: " + why);
  StartRun(*p, def, *seed);
  return Give("");
}

// The same seed and world (with every change so far) from tick 0.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_run_again(WebProgram* p) {
  if (Busy(*p)) return Refuse(kDialogOpen);
  StartRun(*p, DefinitionOf(p->world()), SeedOf(*p));
  return Give("");
}

// After a key or End run stopped it, the same run goes on from that tick.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_go_on(WebProgram* p) {
  if (p->state != RunState::stopped || !p->loop->GoOn()) return Refuse("The run cannot go on: Run again or New run");
  p->state = RunState::running;
  p->end_line.clear();
  p->backend.set_end("");
  p->backend.drop_keys();
  Wake(*p);
  return Give("");
}

// The screen (kind 0), the world file (1) or the recording (2: started,
// or finished when one is going) into the downloads; what became of it.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_save(WebProgram* p, int kind) {
  if (Busy(*p)) return Refuse(kDialogOpen);
  WatchedRun& run = p->loop->run();
  const World& w = p->world();
  std::string where, why, said;
  bool done = true;
  if (kind == 0) {
    const std::string note = WorldNote(DefinitionOf(w), run.seed, w.time, "--screenshot");
    done = SaveScreen(run.screen(), DefaultScreenName(run.seed, w.time), &where, &why, note);
    said = done ? "Saved " + where : "Not saved: " + why;
  } else if (kind == 1) {
    done = SaveWorld(DefinitionOf(w), run.seed, DefaultWorldName(run.seed, w.time), &where, &why);
    said = done ? "Saved world " + where : "World not saved: " + why;
  } else {
    said = SetRecording(run, run.recording == nullptr);
    done = said.rfind("Not ", 0) != 0;  // "Not recording: ...", "Not recorded: ..."
  }
  p->page.offer_downloads();
  Wake(*p);
  return done ? Give(said) : Refuse(said);
}

// The query that replays the run as watched, to the tick shown.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_link(WebProgram* p) {
  return Give(ReplayQuery(SeedOf(*p), DefinitionOf(p->world()), p->world().time));
}

}  // extern "C"
