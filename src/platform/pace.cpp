// The pace ladder and the steady-rate schedule of the polls.
#include "platform/pace.h"

#include <algorithm>
#include <array>

#include "sim/end_words.h"

namespace quorblet {

namespace {

// 61440 is 60 doubled ten times; the step above it is flat out.
constexpr std::array<int, kPaceSteps> kRates{0,   1,   2,    5,    15,   30,    60,    120,   240,
                                             480, 960, 1920, 3840, 7680, 15360, 30720, 61440, 0};

}  // namespace

int pace_rate(int step) {
  // The guard keeps a stray step from indexing outside the table; the 0 it gives is also what both
  // end steps hold, so callers must tell paused from flat out by the step.
  if (step < 0 || step >= kPaceSteps) return 0;
  return kRates[step];
}

int pace_step_after(int step, int clicks) { return std::clamp(step + clicks, kPausedStep, kFlatOutStep); }

Pace PaceOfStep(int step) {
  // The end steps go first because their table entry of 0 is not a rate; steps beyond either end
  // fold into that end.
  if (step <= kPausedStep) return Pace::Paused();
  if (step >= kFlatOutStep) return Pace::FlatOut();
  return Pace::PerSecond(pace_rate(step));
}

std::string PaceLabel(Pace pace) {
  switch (pace.kind) {
    case Pace::Kind::paused:
      return "paused";
    case Pace::Kind::flat_out:
      return "flat out";
    case Pace::Kind::rate:
      break;
  }
  return std::to_string(pace.rate) + (pace.rate == 1 ? " tick/s" : " ticks/s");
}

std::string rate_label(int rate) { return PaceLabel(Pace::PerSecond(rate)); }

std::string pace_label(int step) { return PaceLabel(PaceOfStep(step)); }

std::string simulation_title(long long tick, int step) {
  return "QUORBLET  tick " + std::to_string(tick) + "  " + pace_label(step);
}

namespace {

std::string SeedTitle(unsigned seed, bool custom) {
  return "QUORBLET  seed " + std::to_string(seed) + (custom ? "  custom world" : "");
}

}  // namespace

Pace PaceSetting::pace() const {
  if (paused()) return Pace::Paused();
  if (flat_out()) return Pace::FlatOut();
  return Pace::PerSecond(rate());
}

bool PaceSetting::set_step(int step) {
  // With a custom rate in force, even the same step is a change: at 7 ticks/s step_ is already 3,
  // and choosing step 3 moves the pace to 5.
  if (step == step_ && custom_rate_ == 0) return false;
  step_ = step;
  custom_rate_ = 0;
  return true;
}

bool PaceSetting::set(Pace pace) {
  switch (pace.kind) {
    case Pace::Kind::paused:
      return set_step(kPausedStep);
    case Pace::Kind::flat_out:
      return set_step(kFlatOutStep);
    case Pace::Kind::rate:
      break;
  }
  // A rate of 0 or less becomes 1 tick/s, not a pause.
  const int rate = std::max(pace.rate, 1);
  const int step = pace_step_of_rate(rate);
  if (step >= 0) return set_step(step);
  // An off-ladder rate is at least 3, so the step below it is a rated one and paused() and
  // flat_out() both stay false.
  step_ = pace_step_after_rate(rate, -1);
  custom_rate_ = rate;
  return true;
}

bool PaceSetting::wheel(int clicks) {
  return set_step(custom_rate_ != 0 ? pace_step_after_rate(custom_rate_, clicks) : pace_step_after(step_, clicks));
}

std::string run_title(unsigned seed, long long tick, const std::string& pace, bool custom, long long died_out) {
  // Tick 0 counts as a death; only a negative value leaves the words out.
  const std::string died = died_out >= 0 ? "  " + DiedOutLine(died_out) : "";
  return SeedTitle(seed, custom) + died + "  tick " + std::to_string(tick) + "  " + pace;
}

std::string end_title(unsigned seed, const std::string& end, bool custom) {
  return SeedTitle(seed, custom) + "  " + end;
}

int pace_step_of_rate(int rate) {
  for (int step = kPausedStep + 1; step < kFlatOutStep; ++step) {
    if (kRates[step] == rate) return step;
  }
  return -1;
}

int pace_step_after_rate(int rate, int clicks) {
  if (clicks == 0) return pace_step_of_rate(rate);
  if (clicks > 0) {
    // Finding the neighbour uses up the first click, hence clicks - 1: from 7, two clicks up go to
    // 15, then 30. Above 61440 the first click is flat out.
    int faster = kFlatOutStep;  // the first step above the rate
    for (int step = kFlatOutStep - 1; step > kPausedStep && kRates[step] > rate; --step) faster = step;
    return pace_step_after(faster, clicks - 1);
  }
  int slower = kPausedStep;  // the last step below the rate
  for (int step = kPausedStep + 1; step < kFlatOutStep && kRates[step] < rate; ++step) slower = step;
  return pace_step_after(slower, clicks + 1);
}

void Pacer::set_rate(int rate) {
  rate_ = std::max(rate, 1);
  // At 240 a second a batch is 4 polls; below 120 it is 1.
  batch_ = std::max(rate_ / kFrameRate, 1);
  started_ = false;
}

// Each deadline is reckoned from the start, so rounding never adds up: at rate 7, poll 7 is due
// exactly one second in.
Pacer::Clock::time_point Pacer::due(std::int64_t n) const {
  // n / rate seconds after the start, in whole clock units; n * 1e9 stays far
  // inside 64 bits for any run (2^63 ns is about 292 years).
  const auto ns = std::chrono::nanoseconds(n * 1'000'000'000LL / rate_);
  return start_ + std::chrono::duration_cast<Clock::duration>(ns);
}

Pacer::Clock::time_point Pacer::poll(Clock::time_point now) {
  if (!started_) {
    started_ = true;
    start_ = now;
    polls_ = 0;
  }
  ++polls_;
  if (polls_ % batch_ != 0) return now;
  const Clock::time_point deadline = due(polls_);
  // A smaller lag keeps the schedule: the deadline returned is already past, so polls run without
  // waiting until they catch up.
  if (now - deadline > kMaxLag) {
    // Far behind (the program was busy, or waited for something else):
    // count this poll as on time from here on.
    start_ = now;
    // The count must restart with start_, or the old count would put the next deadline far ahead.
    polls_ = 0;
    return now;
  }
  return deadline;
}

}  // namespace quorblet
