// Saving and restoring screen regions, and the stop when memory runs out.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "toolkit/bevel.h"
#include "toolkit/port.h"
#include "toolkit_fixture.h"

namespace quorblet {
namespace {

class Port : public testing::ToolkitTest {
 protected:
  void Scribble(int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) m.gfx.putpixel(x, y, (x * 7 + y * 3) % 16);
  }
};

TEST_F(Port, SaveDrawOverRestoreGivesTheScreenBack) {
  Fill(2);
  Scribble(20, 20, 80, 50);
  const Screen before = m.gfx.screen();
  void* port = nullptr;
  copy_port(m, 20, 20, 60, 30, &port);
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(Changed(before), 0) << "saving draws nothing";
  Fill(9);
  copy_port_back(m, 20, 20, 60, 30, &port);
  EXPECT_EQ(port, nullptr) << "the handle is spent";
  for (int y = 20; y <= 50; ++y)
    for (int x = 20; x <= 80; ++x) ASSERT_EQ(px(x, y), before.at(x, y)) << x << "," << y;
  EXPECT_EQ(px(19, 20), 9);
  EXPECT_EQ(px(81, 50), 9);
  EXPECT_EQ(px(20, 51), 9);
}

TEST_F(Port, RestoringElsewhereKeepsTheSavedSize) {
  Fill(2);
  Depth(m, 20, 20, 60, 30, 1, 2, 7);
  void* port = nullptr;
  copy_port(m, 20, 20, 60, 30, &port);
  copy_port_back(m, 400, 20, 1, 1, &port);
  for (int y = 20; y <= 50; ++y)
    for (int x = 20; x <= 80; ++x) ASSERT_EQ(px(x + 380, y), px(x, y)) << x << "," << y;
  EXPECT_EQ(px(399, 30), 2);
  EXPECT_EQ(px(461, 30), 2);
  EXPECT_EQ(px(430, 51), 2);
}

TEST_F(Port, TwoHandlesAreIndependent) {
  Fill(2);
  Scribble(0, 0, 30, 30);
  const Screen before = m.gfx.screen();
  void* a = nullptr;
  void* b = nullptr;
  copy_port(m, 0, 0, 10, 10, &a);
  copy_port(m, 20, 20, 10, 10, &b);
  ASSERT_NE(a, b);
  Fill(4);
  copy_port_back(m, 20, 20, 0, 0, &b);
  copy_port_back(m, 0, 0, 0, 0, a);  // the handle may also be passed by value
  for (int y = 0; y <= 30; ++y) {
    for (int x = 0; x <= 30; ++x) {
      const bool saved = (x <= 10 && y <= 10) || (x >= 20 && y >= 20);
      ASSERT_EQ(px(x, y), saved ? before.at(x, y) : 4) << x << "," << y;
    }
  }
}

int allocations = 0;
void* counting_allocate(std::size_t bytes) {
  ++allocations;
  return std::malloc(bytes);
}

TEST_F(Port, ReversedOrOversizedRegionsSaveNothingAndOffScreenOnesStayInTheirBuffer) {
  const PortHeap heap{counting_allocate, std::free};
  allocations = 0;
  for (auto [w, h] : {std::pair{-1, 10}, std::pair{10, -1}, std::pair{-5, -5},
                      std::pair{70000, 10}}) {  // the last too wide for an image
    void* port = &allocations;
    copy_port(m, 100, 100, w, h, &port, heap);
    EXPECT_EQ(port, nullptr) << w << "x" << h;
    copy_port_back(m, 100, 100, w, h, &port, heap);  // a null handle does nothing
  }
  EXPECT_EQ(allocations, 0);
  // Partly or wholly off the screen: the capture fits its buffer (the
  // sanitizer build checks), and restoring writes only on-screen pixels.
  Fill(3);
  for (auto [x, y] : {std::pair{630, 470}, std::pair{-20, -20}, std::pair{700, 500}}) {
    void* port = nullptr;
    copy_port(m, x, y, 30, 30, &port, heap);
    ASSERT_NE(port, nullptr);
    copy_port_back(m, x, y, 30, 30, &port, heap);
  }
  EXPECT_EQ(allocations, 3);
  EXPECT_EQ(Count(0, 0, 639, 479, 3), 640 * 480) << "the visible pixels went back as they were";
}

void* no_memory(std::size_t) { return nullptr; }

// A buffer that cannot be had is a failure the caller ends on: nothing is
// captured or printed, the screen stays in graphics mode, the process goes on.
TEST_F(Port, AFailedAllocationSavesNothingAndSaysSo) {
  Fill(5);
  void* port = reinterpret_cast<void*>(1);
  ::testing::internal::CaptureStdout();
  EXPECT_FALSE(copy_port(m, 10, 10, 40, 20, &port, PortHeap{no_memory, std::free}));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(port, nullptr);
  EXPECT_TRUE(m.gfx.in_graphics());
  EXPECT_EQ(Count(0, 0, 639, 479, 5), 640 * 480);
  copy_port_back(m, 10, 10, 40, 20, &port, PortHeap{no_memory, std::free});  // a null port does nothing
  EXPECT_EQ(Count(0, 0, 639, 479, 5), 640 * 480);
  // Nothing to save is no failure.
  EXPECT_TRUE(copy_port(m, 10, 10, -1, 20, &port, PortHeap{no_memory, std::free}));
  EXPECT_EQ(port, nullptr);
}

}  // namespace
}  // namespace quorblet
