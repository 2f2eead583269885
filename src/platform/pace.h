// The pace of a windowed run: the ladder of tick rates that the mouse wheel
// steps through, and the wait before each poll that keeps a steady rate.
// Pure: the caller passes the clock readings in.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/run_controls.h"

namespace quorblet {

// Steps of the ladder: paused, 1, 2, 5, 15, 30, 60, 120, 240, ..., 61440
// ticks a second (doubling from 60), then flat out (no waiting at all).
inline constexpr int kPausedStep = 0;
inline constexpr int kDefaultPaceStep = 6;  // 60 ticks a second
inline constexpr int kFlatOutStep = 17;
inline constexpr int kPaceSteps = kFlatOutStep + 1;

// Ticks a second at a step; 0 for paused and for flat out, which have no rate.
int pace_rate(int step);
// The step reached from `step` after `clicks` wheel clicks (positive faster),
// held within the ladder.
int pace_step_after(int step, int clicks);
// The pace of a step of the ladder.
Pace PaceOfStep(int step);
// "paused", "1 tick/s", "7 ticks/s", "flat out": the one label of a pace,
// in the title, the run panel and the page.
std::string PaceLabel(Pace pace);
// "7 ticks/s", "1 tick/s".
std::string rate_label(int rate);
// PaceLabel of a step of the ladder.
std::string pace_label(int step);
// "QUORBLET  tick 1234  60 ticks/s".
std::string simulation_title(long long tick, int step);
// "QUORBLET  seed 4242  tick 1234  60 ticks/s": a run that names its seed
// and the world's tick, at a pace labelled as pace_label or "7 ticks/s";
// "QUORBLET  seed 4242  custom world  tick 1234 ..." for a world other than
// the classic one; "QUORBLET  seed 4242  died out at tick 13800  tick 15000
// ..." once a world has died out in that tick (died_out -1: it has not).
std::string run_title(unsigned seed, long long tick, const std::string& pace, bool custom = false,
                      long long died_out = -1);
// "QUORBLET  seed 4242  ended: full 12681": a run that has ended.
std::string end_title(unsigned seed, const std::string& end, bool custom = false);

// The step whose rate is exactly `rate` ticks a second, or -1 for a rate
// off the ladder.
int pace_step_of_rate(int rate);
// The step reached from a rate off the ladder after `clicks` wheel clicks:
// the rate takes its place among the steps, so the first click up reaches
// the next faster step and the first click down the next slower one (from 7
// ticks a second, 15 and 5). With no clicks, pace_step_of_rate.
int pace_step_after_rate(int rate, int clicks);

// The pace a window or a page keeps: a step of the ladder, or a rate off it
// (as `--pace 7` gives), with the wheel stepping on from either.
class PaceSetting {
 public:
  explicit PaceSetting(int step = kDefaultPaceStep) : step_(step) {}
  // The ladder's step; for a rate off the ladder, the step below the rate.
  int step() const { return step_; }
  // Ticks a second; 0 for paused and for flat out.
  int rate() const { return custom_rate_ != 0 ? custom_rate_ : pace_rate(step_); }
  bool paused() const { return step_ == kPausedStep; }
  bool flat_out() const { return step_ >= kFlatOutStep; }
  Pace pace() const;
  // "paused", "60 ticks/s", "7 ticks/s", "flat out".
  std::string label() const { return custom_rate_ != 0 ? rate_label(custom_rate_) : pace_label(step_); }
  // Each returns whether the pace changed.
  bool set_step(int step);
  bool set(Pace pace);
  bool wheel(int clicks);

 private:
  int step_;
  int custom_rate_ = 0;  // a rate off the ladder, 0 while the pace is a step of it
};

// Frames a second at which the window presents; polls faster than this are
// run in batches, one batch a frame.
inline constexpr int kFrameRate = 60;
// Polls a second of a dialog's event loop.
inline constexpr int kDialogPollRate = 3000;

// Keeps polls at a steady rate: poll n after the start is due at
// start + n / rate. Polls run in batches of rate / kFrameRate (at least 1);
// only the last poll of a batch waits, so a fast rate runs its batch back to
// back and then sleeps out the rest of the frame. A run that falls more than
// kMaxLag behind is not hurried to catch up: the schedule starts afresh.
class Pacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kMaxLag = std::chrono::milliseconds(100);

  explicit Pacer(int rate = kFrameRate) { set_rate(rate); }

  // A new rate; the schedule starts afresh at the next poll.
  void set_rate(int rate);
  // Starts the schedule afresh at the next poll (after a pause, say).
  void restart() { started_ = false; }

  // One poll at `now`: the time until which it must wait (`now` or earlier
  // when it need not wait).
  Clock::time_point poll(Clock::time_point now);

  int rate() const { return rate_; }
  int batch() const { return batch_; }

 private:
  Clock::time_point due(std::int64_t n) const;

  int rate_ = kFrameRate;
  int batch_ = 1;
  bool started_ = false;
  Clock::time_point start_{};
  std::int64_t polls_ = 0;  // polls since start_
};

}  // namespace quorblet
