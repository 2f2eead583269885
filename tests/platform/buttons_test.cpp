// The buttons a poll sees: held ones where the pointer is, a press released
// before any poll where it was pressed, and each press seen once.
#include "platform/buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorblet {
namespace {

TEST(Buttons, APollSeesEveryPressOnce) {
  struct Event {
    char what;  // 'p' press, 'r' release, '?' poll with the pointer at x, y
    int bit, x, y;
  };
  struct Case {
    const char* what;
    std::vector<Event> events;
    std::vector<PointerState> polls;  // what each '?' gives
  };
  const std::vector<Case> cases = {
      {"nothing", {{'?', 0, 5, 6}}, {{5, 6, 0}}},
      {"held", {{'p', 1, 10, 20}, {'?', 0, 11, 21}, {'?', 0, 12, 22}}, {{11, 21, 1}, {12, 22, 1}}},
      {"pressed and released unseen, at the press",
       {{'p', 1, 10, 20}, {'r', 1, 0, 0}, {'?', 0, 90, 80}, {'?', 0, 91, 81}},
       {{10, 20, 1}, {91, 81, 0}}},
      {"a second press before a poll keeps the first's place",
       {{'p', 2, 10, 20}, {'r', 2, 0, 0}, {'p', 2, 30, 40}, {'r', 2, 0, 0}, {'?', 0, 90, 80}},
       {{10, 20, 2}}},
      // Two buttons pressed: the place of the later press.
      {"one released unseen, another pressed and held",
       {{'p', 1, 10, 20}, {'r', 1, 0, 0}, {'p', 4, 30, 40}, {'?', 0, 50, 60}, {'?', 0, 51, 61}},
       {{30, 40, 5}, {51, 61, 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Buttons b;
    std::vector<PointerState> seen;
    for (const Event& e : c.events) {
      if (e.what == 'p') b.press(e.bit, e.x, e.y);
      if (e.what == 'r') b.release(e.bit);
      if (e.what == '?') seen.push_back(b.poll(e.x, e.y));
    }
    ASSERT_EQ(seen.size(), c.polls.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_EQ(seen[i].x, c.polls[i].x) << i;
      EXPECT_EQ(seen[i].y, c.polls[i].y) << i;
      EXPECT_EQ(seen[i].buttons, c.polls[i].buttons) << i;
    }
  }
}

TEST(Buttons, WaitingAndForgotten) {
  Buttons b;
  EXPECT_FALSE(b.press_waiting());
  b.press(1, 3, 4);
  b.release(1);
  EXPECT_TRUE(b.press_waiting());
  b.forget_presses();
  EXPECT_FALSE(b.press_waiting());
  EXPECT_EQ(b.poll(7, 8).buttons, 0);
  b.press(2, 3, 4);
  b.lift_all();
  EXPECT_EQ(b.held(), 0);
  EXPECT_EQ(b.poll(7, 8).buttons, 2) << "lifted, the press is still to be seen";
}

}  // namespace
}  // namespace quorblet
