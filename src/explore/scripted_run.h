// A watched run without a window, driven by a script: clicks at chosen ticks
// of the world, the keys typed into the dialog each click opens, and a key
// that ends the run. It stands in for the window's pointer, keyboard and
// controls, for the tests and for the README's pictures of the dialogs.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/run_controls.h"

namespace quorblet {

// Not a key: the screen captured at that point of a click's keys.
inline constexpr int kCaptureKey = -1;

struct ScriptedClick {
  std::int32_t tick = 0;  // pressed between the ticks once the world has run this many
  int button = 1;         // 1 left, 2 right
  int x = 0, y = 0;       // screen pixel
  // Typed into the dialog the click opens, one code a poll; a dialog still
  // open when they are used up is sent Escape. kCaptureKey among them
  // captures the screen there (a dialog opened from the first, say).
  std::vector<int> keys;
  // The screen is captured once the dialog is drawn, before its first key.
  bool capture = false;
};

class ScriptedRun final : public HeadlessBackend, public RunControls {
 public:
  // Clicks in the order given (ticks not decreasing); a key ends the run
  // once the world has run end_tick ticks and the clicks are used up (never
  // when no end_tick is given).
  explicit ScriptedRun(std::vector<ScriptedClick> clicks, std::optional<std::int32_t> end_tick = std::nullopt);

  bool key_waiting() override;
  PointerState pointer() override;

  Pace pace() const override { return pace_; }
  void set_pace(Pace pace) override { pace_ = pace; }
  void show_run(std::uint64_t seed, std::int32_t tick) override;
  void set_dialog_open(bool open) override;
  // Kept for the title; the script's key then ends the final screen's wait.
  void show_end(const std::string& end) override;

  void show_world(bool custom) override { custom_ = custom; }
  void show_died_out(std::optional<std::int32_t> tick) override { died_out_ = tick ? *tick : -1; }

  // How the run ended as the title would say it, once told.
  const std::string& end() const { return end_; }
  // Whether the title would say "custom world", and the tick of "died out
  // at tick T" (-1: none).
  bool custom() const { return custom_; }
  std::int32_t died_out() const { return died_out_; }
  // The screens captured, in the order of the clicks asking for them.
  const std::vector<Screen>& captures() const { return captures_; }
  int dialogs() const { return dialogs_; }
  int clicks_left() const { return static_cast<int>(clicks_.size()); }
  // The run was paused with no click due to move it on (and was ended with
  // a key instead of waiting for ever).
  bool stalled() const { return stalled_; }
  // What the title would show.
  std::uint64_t seed() const { return seed_; }
  std::int32_t tick() const { return tick_; }

 private:
  std::deque<ScriptedClick> clicks_;
  std::optional<std::int32_t> end_tick_;
  std::optional<ScriptedClick> current_;  // the click last pressed
  bool released_ = true;                  // the last click's button is up again
  PointerState at_{};
  Pace pace_ = Pace::PerSecond(60);
  std::uint64_t seed_ = 0;
  std::int32_t tick_ = 0;
  std::string end_;
  bool custom_ = false;
  std::int32_t died_out_ = -1;
  bool in_dialog_ = false;
  bool capture_due_ = false;
  int dialogs_ = 0;
  bool stalled_ = false;
  std::vector<Screen> captures_;
};

}  // namespace quorblet
