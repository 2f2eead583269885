// The pace ladder and the steady-rate schedule of the polls.
#include "platform/pace.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorblet {
namespace {

using Clock = Pacer::Clock;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

TEST(PaceLadder, StepsRunFromPausedToFlatOut) {
  const std::vector<int> rates = {0, 1, 2, 5, 15, 30, 60, 120, 240, 480, 960, 1920, 3840, 7680, 15360, 30720, 61440, 0};
  ASSERT_EQ(static_cast<int>(rates.size()), kPaceSteps);
  for (int step = 0; step < kPaceSteps; ++step) EXPECT_EQ(pace_rate(step), rates[step]) << step;
  EXPECT_EQ(pace_rate(kDefaultPaceStep), 60);

  EXPECT_EQ(pace_step_after(kDefaultPaceStep, 1), 7);
  EXPECT_EQ(pace_step_after(kDefaultPaceStep, -3), 3);
  EXPECT_EQ(pace_step_after(kPausedStep, -1), kPausedStep);
  EXPECT_EQ(pace_step_after(kFlatOutStep, 1), kFlatOutStep);
  EXPECT_EQ(pace_step_after(2, 100), kFlatOutStep);
  EXPECT_EQ(pace_step_after(2, -100), kPausedStep);

  EXPECT_EQ(pace_label(kPausedStep), "paused");
  EXPECT_EQ(pace_label(1), "1 tick/s");
  EXPECT_EQ(rate_label(1), "1 tick/s");
  EXPECT_EQ(rate_label(7), "7 ticks/s");
  EXPECT_EQ(pace_label(kFlatOutStep), "flat out");
  EXPECT_EQ(simulation_title(1234, kDefaultPaceStep), "QUORBLET  tick 1234  60 ticks/s");
  EXPECT_EQ(simulation_title(0, kPausedStep), "QUORBLET  tick 0  paused");
  EXPECT_EQ(simulation_title(9, kFlatOutStep), "QUORBLET  tick 9  flat out");
}

TEST(PaceLadder, ARateOffTheLadderTakesItsPlaceAmongTheSteps) {
  const struct {
    int rate, clicks, step;
  } cases[] = {
      {7, 1, 4},       {7, -1, 3},     {7, 2, 5},  {7, -3, 1}, {7, -4, kPausedStep},     {7, -9, kPausedStep},
      {100, 1, 7},     {100, -1, 6},   {3, 1, 3},  {3, -1, 2}, {70000, 1, kFlatOutStep}, {70000, -1, 16},
      {70000, -2, 15}, {61439, 1, 16}, {60, 0, 6}, {7, 0, -1},  // no clicks: the rate's own step, if it has one
  };
  for (const auto& c : cases) EXPECT_EQ(pace_step_after_rate(c.rate, c.clicks), c.step) << c.rate << " " << c.clicks;
  EXPECT_EQ(pace_step_of_rate(15), 4);
  EXPECT_EQ(pace_step_of_rate(61440), 16);
  EXPECT_EQ(pace_step_of_rate(0), -1);
  EXPECT_EQ(pace_step_of_rate(16), -1);
  EXPECT_EQ(run_title(4242, 17, "5 ticks/s"), "QUORBLET  seed 4242  tick 17  5 ticks/s");
  EXPECT_EQ(run_title(726, 15000, "flat out", true, 12374),
            "QUORBLET  seed 726  custom world  died out at tick 12374  tick 15000  flat out");
}

// A program whose ticks take no time and which waits as the pacer says:
// the clock at the end of each poll.
std::vector<Clock::time_point> run(Pacer& pacer, Clock::time_point start, int polls) {
  std::vector<Clock::time_point> after;
  Clock::time_point now = start;
  for (int i = 0; i < polls; ++i) {
    const Clock::time_point until = pacer.poll(now);
    if (until > now) now = until;
    after.push_back(now);
  }
  return after;
}

TEST(Pacer, SlowRatesWaitEveryPollFastRatesOncePerFrame) {
  const Clock::time_point t0{milliseconds(1000)};
  struct Row {
    int rate;
    int batch;
  };
  for (const Row row : {Row{1, 1}, Row{60, 1}, Row{120, 2}, Row{960, 16}, Row{3000, 50}, Row{61440, 1024}}) {
    Pacer pacer(row.rate);
    EXPECT_EQ(pacer.batch(), row.batch) << row.rate;
    const int polls = row.rate * 2;  // two seconds' worth
    const auto after = run(pacer, t0, polls);
    // Exactly on schedule: n polls end n / rate seconds after the start.
    EXPECT_EQ(after.back() - t0, std::chrono::seconds(2)) << row.rate;
    // Polls inside a batch run back to back; the batch's last one waits.
    int waits = 0;
    Clock::time_point before = t0;
    for (int i = 0; i < polls; ++i) {
      const bool waited = after[i] != before;
      EXPECT_EQ(waited, (i + 1) % row.batch == 0) << row.rate << " poll " << i;
      waits += waited;
      before = after[i];
    }
    EXPECT_EQ(waits, polls / row.batch) << row.rate;
  }
}

TEST(Pacer, SmallDelaysAreMadeUpLongStallsAreNot) {
  const Clock::time_point t0{milliseconds(5000)};
  Pacer pacer(100);  // one poll every 10 ms
  Clock::time_point now = pacer.poll(t0);
  EXPECT_EQ(now - t0, milliseconds(10));
  // A tick that took 30 ms: the next two polls are already due and do not
  // wait, so the schedule is kept.
  now += milliseconds(30);
  EXPECT_LE(pacer.poll(now), now);
  EXPECT_LE(pacer.poll(now), now);
  EXPECT_EQ(pacer.poll(now) - t0, milliseconds(40));
  // A stall of a second: no burst of polls to catch up; the next poll waits
  // its ordinary 10 ms after the one that came late.
  now = t0 + milliseconds(40) + std::chrono::seconds(1);
  EXPECT_LE(pacer.poll(now), now);
  EXPECT_EQ(pacer.poll(now) - now, milliseconds(10));
}

TEST(Pacer, NewRateOrRestartStartsTheScheduleAfresh) {
  const Clock::time_point t0{milliseconds(0)};
  Pacer pacer(60);
  run(pacer, t0, 30);
  const Clock::time_point later = t0 + std::chrono::seconds(10);
  pacer.set_rate(2);
  EXPECT_EQ(pacer.poll(later) - later, milliseconds(500));
  pacer.restart();
  EXPECT_EQ(pacer.poll(later) - later, milliseconds(500));
  EXPECT_EQ(Pacer(0).rate(), 1);  // a rate below one is held at one
}

}  // namespace
}  // namespace quorblet
