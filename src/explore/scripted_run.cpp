// The script's clicks and keys, handed out poll by poll.
#include "explore/scripted_run.h"

namespace quorblet {

ScriptedRun::ScriptedRun(std::vector<ScriptedClick> clicks, std::optional<std::int32_t> end_tick)
    : clicks_(clicks.begin(), clicks.end()), end_tick_(end_tick) {}

void ScriptedRun::show_run(std::uint64_t seed, std::int32_t tick) {
  seed_ = seed;
  tick_ = tick;
}

void ScriptedRun::show_end(const std::string& end) {
  end_ = end;
  push_keys({'q'});
}

void ScriptedRun::set_dialog_open(bool open) {
  in_dialog_ = open;
  if (!open) return;
  ++dialogs_;
  // The click's button goes up while its dialog is open.
  released_ = true;
  at_.buttons = 0;
  if (current_) {
    push_keys(current_->keys);
    capture_due_ = current_->capture;
    current_->keys.clear();
    current_->capture = false;
  }
}

bool ScriptedRun::key_waiting() {
  if (in_dialog_) {
    if (capture_due_ && screen() != nullptr) {
      captures_.push_back(*screen());
      capture_due_ = false;
    }
    while (take_key(kCaptureKey)) {
      if (screen() != nullptr) captures_.push_back(*screen());
    }
    if (keys_left() == 0) push_keys({kEscapeKey});
    return true;
  }
  if (end_tick_ && tick_ >= *end_tick_ && clicks_.empty() && keys_left() == 0) {
    push_keys({'q'});
  }
  // Paused with no click to come at this tick: a window would wait for ever.
  if (pace_.paused() && (clicks_.empty() || clicks_.front().tick > tick_) && keys_left() == 0) {
    stalled_ = true;
    push_keys({'q'});
  }
  return HeadlessBackend::key_waiting();
}

PointerState ScriptedRun::pointer() {
  if (in_dialog_) return PointerState{at_.x, at_.y, 0};
  if (!released_) {
    released_ = true;
    at_.buttons = 0;
    return at_;
  }
  if (!clicks_.empty() && clicks_.front().tick <= tick_) {
    current_ = clicks_.front();
    clicks_.pop_front();
    released_ = false;
    at_ = PointerState{current_->x, current_->y, current_->button};
    return at_;
  }
  return at_;
}

}  // namespace quorblet
