// The run panel's items, shown again after each Step and Save screen with
// the state the last showing left; what Record will do, said as soon as its
// box changes.
#include "explore/run_panel.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "explore/save_screen.h"
#include "explore/world_dialog.h"
#include "platform/pace.h"
#include "record/gif_recorder.h"
#include "sim/world_text.h"
#include "toolkit/mouse.h"
#include "toolkit/wrap.h"

namespace quorblet {

namespace {

// The field's greatest length: longer than any path the system opens, so a
// name is never cut to fit it; one that fills it is refused by the save.
constexpr int kNameChars = PATH_MAX;
constexpr int kNameShown = 23;      // the characters the field shows at once
constexpr int kRecordColumns = 25;  // the GIF's name under the Record box
constexpr int kMessageLines = 2;
constexpr int kMessageColumns = 24;
constexpr int kMessageX = 8, kMessageY = 300, kMessageLineHeight = 11;  // from the panel's origin
constexpr int kPaceGroup = 1;

// What the panel keeps from one showing to the next.
struct PanelState {
  std::vector<Pace> paces;
  int chosen = 0;  // index into paces
  int record = 0;  // the Record check box
  char name[kNameChars + 2] = {};
  std::string default_name;  // the name the field was given
  std::string message;
};

void SetName(PanelState& s, const std::string& name) {
  std::snprintf(s.name, sizeof s.name, "%.*s", kNameChars, name.c_str());
  s.default_name = s.name;
}

// What a save or a recording came to, added to the panel's message and
// said on standard error as a line of its own.
void Tell(PanelState& s, const std::string& said) {
  s.message = s.message.empty() ? said : s.message + "; " + said;
  std::fprintf(stderr, "%s\n", said.c_str());
  std::fflush(stderr);
}

// The items of one showing, and the indices of its buttons.
struct PanelItems {
  std::vector<std::string> texts;  // the labels' own texts
  std::vector<_dialogitem> items;
  std::vector<DialogItem> list;
  int first_radio = 0;
  int record = 0;
  int resume = 0, save = 0, step = 0, end_run = 0, world = 0, save_world = 0;
};

void Build(WatchedRun& run, PanelState& s, PanelItems& p) {
  std::int32_t pop = 0;
  double mean = 0.0;
  Sample(run.w(), pop, mean);
  char text[64];
  p.texts.clear();
  p.texts.push_back("Seed " + std::to_string(run.seed));
  p.texts.push_back("Tick " + std::to_string(run.w().time));
  p.texts.push_back("Population " + std::to_string(pop));
  std::snprintf(text, sizeof text, "Mean strength %.3f", mean);
  p.texts.push_back(text);
  for (std::size_t i = 0; i < s.paces.size(); ++i) p.texts.push_back(PaceLabel(s.paces[i]));
  // What Record writes: the recording going, or the one it would start.
  const std::string gif = run.recording ? run.recording->path() : DefaultRecordingName(run.seed, run.w().time);
  const std::vector<std::string> gif_line = WrapText(gif, kRecordColumns, 1);
  p.texts.push_back(gif_line.empty() ? std::string() : gif_line.front());
  for (const std::string& line : WrapText(s.message, kMessageColumns, kMessageLines)) {
    p.texts.push_back(line);
  }

  std::vector<_dialogitem>& it = p.items;
  it.clear();
  it.reserve(32);
  it.emplace_back(ItemDef{.type = kRidge, .x = 4, .y = 4, .w = 198, .h = 52, .style = 1});
  for (int i = 0; i < 4; ++i) {
    it.emplace_back(
        ItemDef{.type = kLabel, .x = 12, .y = 11 + 11 * i, .style = i == 0 ? 1 : 0, .text = p.texts[i].c_str()});
  }
  it.emplace_back(ItemDef{.type = kLabel, .x = 8, .y = 66, .text = "Pace"});
  p.first_radio = static_cast<int>(it.size());
  for (std::size_t i = 0; i < s.paces.size(); ++i) {
    it.emplace_back(ItemDef{.type = kRadioButton,
                            .x = 12,
                            .y = 78 + 18 * static_cast<int>(i),
                            .w = 150,
                            .h = 16,
                            .text = p.texts[4 + i].c_str(),
                            .group = kPaceGroup,
                            .setto = static_cast<int>(i) == s.chosen ? 1 : 0});
  }
  p.record = static_cast<int>(it.size());
  it.emplace_back(
      ItemDef{.type = kCheckBox, .x = 12, .y = 190, .w = 150, .h = 12, .text = "Record", .setto = s.record});
  const std::size_t gif_text = 4 + s.paces.size();
  it.emplace_back(ItemDef{.type = kLabel, .x = 6, .y = 203, .style = 8, .text = p.texts[gif_text].c_str()});
  it.emplace_back(ItemDef{.type = kLabel, .x = 8, .y = 220, .text = "Screen file"});
  it.emplace_back(ItemDef{.type = kTextField,
                          .x = 6,
                          .y = 232,
                          .w = 195,
                          .h = 14,
                          .input = s.name,
                          .group = kNameChars,
                          .shown = kNameShown});
  // Resume is the first push button, so the default one.
  p.resume = static_cast<int>(it.size());
  it.emplace_back(ItemDef{.type = kPushButton, .x = 6, .y = 322, .w = 62, .h = 20, .text = "Resume"});
  p.save = static_cast<int>(it.size());
  it.emplace_back(ItemDef{.type = kPushButton, .x = 6, .y = 252, .w = 100, .h = 20, .text = "Save screen"});
  p.step = static_cast<int>(it.size());
  it.emplace_back(ItemDef{.type = kPushButton, .x = 73, .y = 322, .w = 56, .h = 20, .text = "Step"});
  p.end_run = static_cast<int>(it.size());
  it.emplace_back(ItemDef{.type = kPushButton, .x = 134, .y = 322, .w = 67, .h = 20, .text = "End run"});
  p.world = static_cast<int>(it.size());
  it.emplace_back(ItemDef{.type = kPushButton, .x = 6, .y = 276, .w = 95, .h = 20, .text = "World..."});
  p.save_world = static_cast<int>(it.size());
  it.emplace_back(ItemDef{.type = kPushButton, .x = 106, .y = 276, .w = 95, .h = 20, .text = "Save world"});
  const std::size_t first_message = gif_text + 1;
  for (std::size_t i = first_message; i < p.texts.size(); ++i) {
    it.emplace_back(ItemDef{.type = kLabel,
                            .x = kMessageX,
                            .y = kMessageY + kMessageLineHeight * static_cast<int>(i - first_message),
                            .text = p.texts[i].c_str()});
  }
  p.list.clear();
  for (_dialogitem& item : it) p.list.push_back(&item);
}

// The radio button left selected, and the check box.
void ReadChoice(const PanelItems& p, PanelState& s) {
  for (std::size_t i = 0; i < s.paces.size(); ++i) {
    if (p.items[p.first_radio + i].setto == 1) s.chosen = static_cast<int>(i);
  }
  s.record = p.items[p.record].setto;
}

// The message's lines of the panel at (x, y) show text instead, drawn as
// its labels are.
void DrawMessage(Machine& m, const std::string& text, int x, int y) {
  Graphics& g = m.gfx;
  mouse_off(m);
  g.setfillstyle(SOLID_FILL, 7);
  // The lines' 8 pixel rows only: the default button's frame is just below.
  g.bar(x + kMessageX, y + kMessageY, x + kMessageX + 8 * kMessageColumns - 1,
        y + kMessageY + kMessageLineHeight * (kMessageLines - 1) + 7);
  g.setcolor(0);
  g.settextjustify(LEFT_TEXT, TOP_TEXT);
  int row = 0;
  for (const std::string& line : WrapText(text, kMessageColumns, kMessageLines)) {
    g.moveto(x + kMessageX, y + kMessageY + kMessageLineHeight * row++);
    g.outtext(line.c_str());
  }
  mouse_on(m);
}

// What the Record box, checked (1) or cleared, will do at the next button
// (Escape leaves the recording as it is); empty when it does nothing.
std::string RecordHint(const WatchedRun& run, int record) {
  if (run.recording && record == 0) return "Recording stops at any button but Escape";
  if (!run.recording && record == 1) return "Recording starts at any button but Escape";
  return {};
}

// Starts a recording from this tick when Record was checked, or finishes the
// one going when it was cleared; the panel says what became of it.
void ApplyRecord(WatchedRun& run, PanelState& s) {
  const Result<std::string> done = SetRecording(run, s.record == 1);
  const std::string& said = done ? *done : done.failure().line;
  if (!said.empty()) Tell(s, said);
  s.record = run.recording ? 1 : 0;
}

}  // namespace

Result<std::string> SetRecording(WatchedRun& run, bool on) {
  if (on && !run.recording) {
    const std::string name = DefaultRecordingName(run.seed, run.w().time);
    auto opened = GifRecorder::Open(name, kDefaultRecordEvery);
    if (!opened) return Failed("Not recording: " + opened.failure().line);
    run.recording = std::move(*opened);
    run.recording->set_note(WorldNote(DefinitionOf(run.w()), run.seed, run.w().time, "--record"));
    run.recording->AfterTick(run.screen(), run.w().time);  // the screen as it is now
    return "Recording " + InFolder(name);
  }
  if (!on && run.recording) {
    const std::string where = InFolder(run.recording->path());
    const Result<> done = run.recording->Finish(run.screen(), run.w().time);
    run.recording.reset();
    if (!done) return Failed("Not recorded: " + done.failure().line);
    return "Recorded " + where;
  }
  return std::string();
}

std::vector<Pace> PanelPaces(Pace current) {
  std::vector<Pace> paces = {Pace::Paused(), Pace::PerSecond(15), Pace::PerSecond(60), Pace::PerSecond(240),
                             Pace::FlatOut()};
  bool listed = false;
  for (const Pace& p : paces) listed = listed || p == current;
  if (!listed) paces.push_back(current);
  return paces;
}

PanelEnd ShowRunPanel(WatchedRun& run) {
  const DialogTime dialog(run.controls);
  PanelState s;
  const Pace current = run.controls != nullptr ? run.controls->pace() : Pace::PerSecond(60);
  s.paces = PanelPaces(current);
  for (std::size_t i = 0; i < s.paces.size(); ++i) {
    if (s.paces[i] == current) s.chosen = static_cast<int>(i);
  }
  SetName(s, DefaultScreenName(run.seed, run.w().time));
  s.record = run.recording ? 1 : 0;

  PanelItems p;
  // The Record box changed: the message says at once what it will do, or
  // what it said before when it is back as it was.
  const DialogChanged record_changed = [&](Machine& m, int item, int x, int y) {
    if (item != p.record) return;
    const std::string hint = RecordHint(run, p.items[p.record].setto);
    DrawMessage(m, hint.empty() ? s.message : hint, x, y);
  };
  while (true) {
    Build(run, s, p);
    const int result = ShowDialog(run.seam.display(), kRunPanelBox, p.list.data(), static_cast<int>(p.list.size()), {},
                                  record_changed);
    if (result == kDialogOutOfMemory) return PanelEnd::out_of_memory;
    ReadChoice(p, s);
    // Any button but Escape takes the check box's state.
    const bool button = result == p.resume || result == p.end_run || result == p.step || result == p.save ||
                        result == p.world || result == p.save_world;
    if (button) {
      s.message.clear();
      ApplyRecord(run, s);
    }
    if (result == p.resume) {
      if (run.controls != nullptr) run.controls->set_pace(s.paces[s.chosen]);
      return PanelEnd::resume;
    }
    if (result == p.end_run) return PanelEnd::end_run;
    if (result == p.step) {
      if (!run.Step().running()) return PanelEnd::ended;
      if (run.controls != nullptr) run.controls->show_run(run.seed, run.w().time);
      // A name the user has not changed follows the tick.
      if (s.default_name == s.name) SetName(s, DefaultScreenName(run.seed, run.w().time));
      continue;
    }
    if (result == p.world) {
      const WorldDialogResult r = ShowWorldDialog(run.seam.display(), run.w(), run.seed);
      if (r.failed) return PanelEnd::out_of_memory;
      if (r.end == WorldDialogEnd::new_run) {
        run.next_world = r.world;
        run.next_seed = r.seed;
        return PanelEnd::new_run;
      }
      // OK may have made the running world another than the classic one.
      if (run.controls != nullptr) run.controls->show_world(!IsDefault(DefinitionOf(run.w())));
      continue;
    }
    if (result == p.save_world) {
      const Result<std::string> saved =
          SaveWorld(DefinitionOf(run.w()), run.seed, DefaultWorldName(run.seed, run.w().time));
      Tell(s, saved ? *saved : saved.failure().line);
      continue;
    }
    if (result == p.save) {
      const std::string note = WorldNote(DefinitionOf(run.w()), run.seed, run.w().time, "--screenshot");
      const Result<std::string> saved = SaveScreen(run.screen(), s.name, note);
      Tell(s, saved ? *saved : saved.failure().line);
      continue;
    }
    return PanelEnd::resume;  // Escape: the pace stays as it was
  }
}

}  // namespace quorblet
