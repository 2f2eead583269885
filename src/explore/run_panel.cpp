// The run panel's items, shown again after each Step and Save screen with
// the state the last showing left.
#include "explore/run_panel.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "explore/save_screen.h"
#include "explore/wrap.h"

namespace quorblet {

namespace {

constexpr int kNameChars = 60;  // the field's greatest length
constexpr int kMessageLines = 3;
constexpr int kMessageColumns = 24;
constexpr int kPaceGroup = 1;

// What the panel keeps from one showing to the next.
struct PanelState {
  std::vector<Pace> paces;
  int chosen = 0;  // index into paces
  char name[kNameChars + 2] = {};
  std::string default_name;  // the name the field was given
  std::string message;
};

void SetName(PanelState& s, const std::string& name) {
  std::snprintf(s.name, sizeof s.name, "%.*s", kNameChars, name.c_str());
  s.default_name = s.name;
}

// The items of one showing, and the indices of its buttons.
struct PanelItems {
  std::vector<std::string> texts;  // the labels' own texts
  std::vector<_dialogitem> items;
  std::vector<DialogItem> list;
  int first_radio = 0;
  int resume = 0, save = 0, step = 0, end_run = 0;
};

void Build(WatchedRun& run, PanelState& s, PanelItems& p) {
  std::int32_t pop = 0;
  double mean = 0.0;
  Sample(run.w, pop, mean);
  char text[64];
  p.texts.clear();
  p.texts.push_back("Seed " + std::to_string(run.seed));
  p.texts.push_back("Tick " + std::to_string(run.w.time));
  p.texts.push_back("Population " + std::to_string(pop));
  std::snprintf(text, sizeof text, "Mean strength %.3f", mean);
  p.texts.push_back(text);
  for (std::size_t i = 0; i < s.paces.size(); ++i) p.texts.push_back(PaceLabel(s.paces[i]));
  for (const std::string& line : WrapText(s.message, kMessageColumns, kMessageLines)) {
    p.texts.push_back(line);
  }

  std::vector<_dialogitem>& it = p.items;
  it.clear();
  it.reserve(32);
  it.emplace_back(kRidge, 4, 4, 198, 52, 1, nullptr, 0);
  for (int i = 0; i < 4; ++i) {
    it.emplace_back(kLabel, 12, 11 + 11 * i, 0, 0, i == 0 ? 1 : 0, p.texts[i].c_str(), 0);
  }
  it.emplace_back(kLabel, 8, 66, 0, 0, 0, "Pace", 0);
  p.first_radio = static_cast<int>(it.size());
  for (std::size_t i = 0; i < s.paces.size(); ++i) {
    it.emplace_back(kRadioButton, 12, 78 + 18 * static_cast<int>(i), 150, 16, 0,
                    p.texts[4 + i].c_str(), kPaceGroup);
    it.back().setto = static_cast<int>(i) == s.chosen ? 1 : 0;
  }
  it.emplace_back(kLabel, 8, 200, 0, 0, 0, "Screen file", 0);
  it.emplace_back(kTextField, 6, 212, 195, 14, 0, s.name, kNameChars);
  // Resume is the first push button, so the default one.
  p.resume = static_cast<int>(it.size());
  it.emplace_back(kPushButton, 6, 308, 62, 20, 0, "Resume", 0);
  p.save = static_cast<int>(it.size());
  it.emplace_back(kPushButton, 6, 232, 100, 20, 0, "Save screen", 0);
  p.step = static_cast<int>(it.size());
  it.emplace_back(kPushButton, 73, 308, 56, 20, 0, "Step", 0);
  p.end_run = static_cast<int>(it.size());
  it.emplace_back(kPushButton, 134, 308, 67, 20, 0, "End run", 0);
  const std::size_t first_message = 4 + s.paces.size();
  for (std::size_t i = first_message; i < p.texts.size(); ++i) {
    it.emplace_back(kLabel, 8, 260 + 11 * static_cast<int>(i - first_message), 0, 0, 0,
                    p.texts[i].c_str(), 0);
  }
  p.list.clear();
  for (_dialogitem& item : it) p.list.push_back(&item);
}

// The radio button left selected.
void ReadChoice(const PanelItems& p, PanelState& s) {
  for (std::size_t i = 0; i < s.paces.size(); ++i) {
    if (p.items[p.first_radio + i].setto == 1) s.chosen = static_cast<int>(i);
  }
}

}  // namespace

std::vector<Pace> PanelPaces(Pace current) {
  std::vector<Pace> paces = {Pace::Paused(), Pace::PerSecond(15), Pace::PerSecond(60),
                             Pace::PerSecond(240), Pace::FlatOut()};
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
  SetName(s, DefaultScreenName(run.seed, run.w.time));

  PanelItems p;
  while (true) {
    Build(run, s, p);
    const int result = ShowDialog(run.seam.display(), kRunPanelBox, p.list.data(),
                                  static_cast<int>(p.list.size()));
    ReadChoice(p, s);
    if (result == p.resume) {
      if (run.controls != nullptr) run.controls->set_pace(s.paces[s.chosen]);
      return PanelEnd::resume;
    }
    if (result == p.end_run) return PanelEnd::end_run;
    if (result == p.step) {
      if (!run.Step().running()) return PanelEnd::ended;
      if (run.controls != nullptr) run.controls->show_run(run.seed, run.w.time);
      // A name the user has not changed follows the tick.
      if (s.default_name == s.name) SetName(s, DefaultScreenName(run.seed, run.w.time));
      s.message.clear();
      continue;
    }
    if (result == p.save) {
      std::string where, why;
      s.message = SaveScreen(run.screen(), s.name, &where, &why) ? "Saved " + where
                                                                  : "Not saved: " + why;
      continue;
    }
    return PanelEnd::resume;  // Escape: the pace stays as it was
  }
}

}  // namespace quorblet
