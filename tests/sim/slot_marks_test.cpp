// Marks on slots: the first one found across words and their summary, and
// their number, as marks are set and taken back.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "sim/slot_marks.h"

namespace quorblet {
namespace {

TEST(SlotMarks, FirstIsTheLeastMarkedSlotOfAnySize) {
  struct Case {
    int slots;
    std::vector<int> marked, unmarked;  // in order
    int first;
  } cases[] = {
      {700, {}, {}, -1},
      {700, {699, 3}, {}, 3},
      {700, {3, 64}, {3}, 64},
      {32767, {32766}, {}, 32766},
      {32767, {4096, 4095}, {4095}, 4096},
      {32767, {4160, 30000, 4161}, {4160}, 4161},
      {32767, {5, 20000}, {5, 20000}, -1},
      {1, {0}, {}, 0},
  };
  for (const Case& c : cases) {
    SlotMarks e(c.slots);
    for (int s : c.marked) e.put(s, true);
    for (int s : c.unmarked) e.put(s, false);
    EXPECT_EQ(e.first(), c.first) << c.slots << " slots";
    EXPECT_EQ(e.count(), static_cast<int>(c.marked.size() - c.unmarked.size()));
    e.clear();
    EXPECT_EQ(e.first(), -1);
    EXPECT_EQ(e.count(), 0);
  }
}

TEST(SlotMarks, FollowsManyChangesInOneWord) {
  // Marks set and taken back in one word and its neighbours: the summary
  // keeps a word while any of its slots is marked.
  SlotMarks e(32767);
  std::set<int> marked;
  unsigned r = 12345;
  for (int step = 0; step < 20000; ++step) {
    r = r * 1103515245u + 12345u;
    const int slot = 4000 + static_cast<int>(r >> 16) % 300;
    const bool on = (r >> 8) & 1;
    e.put(slot, on);
    if (on) marked.insert(slot);
    else marked.erase(slot);
    ASSERT_EQ(e.first(), marked.empty() ? -1 : *marked.begin()) << step;
    ASSERT_EQ(e.count(), static_cast<int>(marked.size())) << step;
  }
}

}  // namespace
}  // namespace quorblet
