// A watched run on the scripted headless backend, and the places and keys
// that scripts are made of.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "explore/scripted_run.h"
#include "explore/watch.h"
#include "record/gif_recorder.h"
#include "reference_run.h"

namespace quorblet::testing {

// WatchRun on a script, its standard error, status and world kept.
struct ScriptedWatch {
  ScriptedWatch(std::uint64_t seed, std::vector<ScriptedClick> clicks,
                std::optional<std::int32_t> end_tick = std::nullopt, Pace pace = Pace::PerSecond(60),
                std::unique_ptr<GifRecorder> recording = nullptr, bool exit_at_end = false, const WorldDef& world = {})
      : backend(std::move(clicks), end_tick) {
    backend.set_pace(pace);
    WatchOptions options;
    options.seed = seed;
    options.controls = &backend;
    options.recording = std::move(recording);
    options.exit_at_end = exit_at_end;
    ::testing::internal::CaptureStderr();
    loop = std::make_unique<WatchLoop>(world, m, std::move(options));
    status = loop->Run();
    err = ::testing::internal::GetCapturedStderr();
    w = &loop->world();
  }
  ScriptedRun backend;
  Machine m{backend};
  std::unique_ptr<WatchLoop> loop;
  const World* w = nullptr;  // the world as the run left it
  int status = -1;
  std::string err;

  const Screen& screen() const { return m.gfx.screen(); }
  std::string LastLine() const {
    std::string t = err;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    return t.substr(t.rfind('\n') == std::string::npos ? 0 : t.rfind('\n') + 1);
  }
};

// A creature whose icon, drawn in tick `tick` of the seed's run, has no
// other drawing of that tick within two pixels of its square (so nothing
// else can show at its centre): its slot and the centre of its square.
// Slot -1 when there is none.
struct Target {
  int slot = -1;
  int x = 0, y = 0;
  explicit operator bool() const { return slot >= 0; }
};
inline Target Isolated(std::uint64_t seed, std::int32_t tick, bool pregnant = false) {
  const ReferenceRun before(seed, tick - 1);
  const World& w = *before.w;
  // Where each record is drawn in the tick: pulled within the limits first.
  const auto corner = [&](int i) {
    const _animal& a = *w.Greeks[i];
    const double x = std::clamp(a.x, 210.0, 418.0), y = std::clamp(a.y, 110.0, 289.0);
    return std::pair{static_cast<int>(x), static_cast<int>(y)};
  };
  for (int i = 0; i < w.G; ++i) {
    const _animal& a = *w.Greeks[i];
    if (!a.living() || (pregnant && a.pregnant != 1)) continue;
    const auto [x, y] = corner(i);
    if (x < 214 || x > 414 || y < 114 || y > 285) continue;
    bool alone = true;
    for (int j = 0; j < w.G && alone; ++j) {
      if (j == i || w.Greeks[j]->age > w.Greeks[j]->dead) continue;
      const auto [xj, yj] = corner(j);
      alone = std::abs(xj - x) >= 14 || std::abs(yj - y) >= 14;
    }
    if (alone) return Target{i, x + 6, y + 6};
  }
  return {};
}

// Keys of a dialog: Tab n times, then Space (the item reached is pressed).
inline std::vector<int> TabAndPress(int tabs) {
  std::vector<int> keys(tabs, 9);
  keys.push_back(32);
  return keys;
}
inline std::vector<int> Join(std::vector<std::vector<int>> parts) {
  std::vector<int> keys;
  for (const auto& p : parts) keys.insert(keys.end(), p.begin(), p.end());
  return keys;
}
inline std::vector<int> Typed(const std::string& text) { return std::vector<int>(text.begin(), text.end()); }

// The run panel's focus stops from its first radio button, with the five
// paces of the panel offered (a run at one of them).
namespace panel {
inline constexpr int kFlatOut = 4;  // radio buttons 0 (paused) to 4
inline constexpr int kRecord = 5;
inline constexpr int kField = 6;
inline constexpr int kResume = 7;
inline constexpr int kSave = 8;
inline constexpr int kStep = 9;
inline constexpr int kEndRun = 10;
inline constexpr int kWorld = 11;
inline constexpr int kSaveWorld = 12;
}  // namespace panel

// The World dialog's focus stops: the seed's field, a field a parameter in
// the parameters' order, then its buttons.
namespace world_dialog {
inline constexpr int kSeed = 0;
inline int Field(Param p) { return 1 + static_cast<int>(p); }
inline constexpr int kOk = 1 + kParams;
inline constexpr int kNewRun = kOk + 1;
inline constexpr int kDefaults = kOk + 2;
inline constexpr int kCancel = kOk + 3;
// From the focus at the seed's field: Tab to the field, type the value
// (which replaces the field's text), Tab back round to the seed's field.
inline std::vector<int> Enter(int field, const std::string& value) {
  std::vector<int> keys(field, 9);
  keys.insert(keys.end(), value.begin(), value.end());
  keys.insert(keys.end(), kCancel + 1 - field, 9);
  return keys;
}
}  // namespace world_dialog

}  // namespace quorblet::testing
