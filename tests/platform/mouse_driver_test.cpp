// The mouse driver's services: reset, the hide counter, ranges, the position
// and release queries, the cursor shape; and the headless backend's scripts.
#include <array>
#include <climits>

#include <gtest/gtest.h>

#include "platform/headless_backend.h"
#include "platform/mouse_driver.h"

namespace quorblet {
namespace {

class MouseDriverTest : public ::testing::Test {
 protected:
  // Fills the registers, runs the service that ax selects, and returns the same struct. A register
  // the service leaves alone therefore comes back as it was passed in, which the release test
  // relies on.
  MouseRegs Call(int ax, int bx = 0, int cx = 0, int dx = 0) {
    MouseRegs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.dx = dx;
    driver.int33(r);
    return r;
  }
  // Must stay declared before the driver: members are built in declaration order, and the driver
  // attaches itself to its backend while it is being constructed.
  HeadlessBackend backend;
  MouseDriver driver{backend};
};

TEST_F(MouseDriverTest, ResetAnswersPresenceAndRestoresTheDefaults) {
  EXPECT_EQ(driver.hide_counter(), -1) << "hidden before any reset";
  Call(1);
  Call(7, 0, 10, 20);
  Call(8, 0, 30, 40);
  const std::array<std::uint16_t, 32> table{1, 2, 3};
  // Service 9 takes the shape's address in es_dx, which Call has no parameter for, so these
  // registers are filled by hand.
  MouseRegs shape;
  shape.ax = 9;
  shape.bx = 5;
  shape.cx = 6;
  shape.es_dx = table.data();
  driver.int33(shape);
  EXPECT_TRUE(driver.shape_defined());
  EXPECT_EQ(driver.shape(), table);
  EXPECT_EQ(driver.hot_x(), 5);
  EXPECT_EQ(driver.hot_y(), 6);

  const MouseRegs r = Call(0);
  EXPECT_EQ(r.ax, 0xFFFF);
  EXPECT_EQ(r.bx, 2);
  EXPECT_EQ(driver.hide_counter(), -1);
  EXPECT_EQ(driver.hot_x(), 0);
  EXPECT_EQ(driver.hot_y(), 0);
  EXPECT_EQ(driver.min_x(), 0);
  EXPECT_EQ(driver.max_x(), 639);
  EXPECT_EQ(driver.min_y(), 0);
  EXPECT_EQ(driver.max_y(), 479);

  // Without a mouse the reset answers 0 instead of 0xFFFF, but the counter still works: it stands
  // at -1 after the reset and one show brings it to 0.
  backend.set_mouse_present(false);
  EXPECT_EQ(Call(0).ax, 0);
  Call(1);
  EXPECT_EQ(driver.hide_counter(), 0) << "hide and show still harmless without a mouse";
}

TEST_F(MouseDriverTest, HideAndShowNestAndShowNeverPassesZero) {
  Call(0);
  Call(1);
  EXPECT_EQ(driver.hide_counter(), 0);
  Call(1);
  Call(1);
  EXPECT_EQ(driver.hide_counter(), 0) << "show while visible stays at 0";
  Call(2);
  EXPECT_EQ(driver.hide_counter(), -1) << "so one hide hides it";
  Call(2);  // a painter inside a painter's bracket
  Call(2);
  // The two hides above took the counter from -1 to -3, so two shows bring it back only to -1,
  // which is still hidden.
  Call(1);
  Call(1);
  EXPECT_EQ(driver.hide_counter(), -1) << "one extra hide needs one extra show";
  Call(1);
  EXPECT_EQ(driver.hide_counter(), 0);
}

TEST_F(MouseDriverTest, PositionIsClampedToTheRangesInEitherOrder) {
  Call(0);
  // Each position query takes the next scripted state. With the default ranges (-5, 900) becomes
  // (0, 479) and (700, -3) becomes (639, 0). The third state is left for the swapped ranges and
  // the fourth for the 640 by 480 ones.
  backend.push_pointer({{-5, 900, 1}, {700, -3, 2}, {320, 200, 0}, {1000, 1000, 0}});
  MouseRegs r = Call(3);
  EXPECT_EQ(r.bx, 1);
  EXPECT_EQ(r.cx, 0);
  EXPECT_EQ(r.dx, 479);
  r = Call(3);
  EXPECT_EQ(r.bx, 2);
  EXPECT_EQ(r.cx, 639);
  EXPECT_EQ(r.dx, 0);

  Call(7, 0, 400, 100);  // minimum above maximum: swapped
  Call(8, 0, 250, 50);
  EXPECT_EQ(driver.min_x(), 100);
  EXPECT_EQ(driver.max_x(), 400);
  // (320, 200) lies inside 100 to 400 and 50 to 250, so it comes back unchanged.
  r = Call(3);
  EXPECT_EQ(r.cx, 320);
  EXPECT_EQ(r.dx, 200);

  // The hot spot may stand on row 480 and column 640 with those ranges.
  Call(7, 0, 0, 640);
  Call(8, 0, 0, 480);
  r = Call(3);
  EXPECT_EQ(r.cx, 640);
  EXPECT_EQ(r.dx, 480);
  Call(8, 0, 0, 350);
  r = Call(3);  // the script is used up: the last state stays
  EXPECT_EQ(r.dx, 350);
}

TEST_F(MouseDriverTest, ReleaseQueryReportsTheLastLeftReleaseClamped) {
  Call(0);
  backend.set_last_left_release({123, 456, 0});
  // The -1s make sure that both coordinates are really written by the service.
  MouseRegs r = Call(6, 0, -1, -1);
  EXPECT_EQ(r.cx, 123);
  EXPECT_EQ(r.dx, 456);
  // The release at row 456 was recorded before this range was set, yet the next query gives 350:
  // the range in force at the query decides.
  Call(8, 0, 0, 350);
  r = Call(6, 0);
  EXPECT_EQ(r.dx, 350);
  r = Call(6, 1, -7, -8);  // the right button's releases are not kept
  EXPECT_EQ(r.cx, -7);
  EXPECT_EQ(r.dx, -8);
}

TEST(HeadlessBackend, AScriptedPressAndReleaseRecordsTheReleasePoint) {
  HeadlessBackend b;
  // A release is the step from button value 1 to 0, seen as the states are read. It happens at the
  // fourth read and takes the point of that state, (40, 40), not the last pressed one, (30, 30).
  // The later step from 2 to 0 at (70, 70) leaves it alone.
  b.push_pointer({{10, 10, 0}, {20, 20, 1}, {30, 30, 1}, {40, 40, 0}, {50, 50, 0}, {60, 60, 2}, {70, 70, 0}});
  b.pointer();
  b.pointer();
  EXPECT_EQ(b.last_left_release().x, 0) << "nothing released yet";
  b.pointer();
  b.pointer();
  EXPECT_EQ(b.last_left_release().x, 40);
  EXPECT_EQ(b.last_left_release().y, 40);
  b.pointer();
  b.pointer();
  b.pointer();
  EXPECT_EQ(b.last_left_release().x, 40) << "only the left button's release counts";

  HeadlessBackend fixed;
  fixed.set_last_left_release({5, 6, 0});
  // This script holds a left release at (2, 2), which would replace the point if it had not been
  // set explicitly.
  fixed.push_pointer({{1, 1, 1}, {2, 2, 0}});
  fixed.pointer();
  fixed.pointer();
  EXPECT_EQ(fixed.last_left_release().x, 5) << "an explicit release point stands";
}

TEST(HeadlessBackend, KeysComeInOrderThenEscape) {
  HeadlessBackend b;
  EXPECT_FALSE(b.key_waiting());
  // The 0 in the middle is a key like the others: it must neither end the queue nor be skipped.
  b.push_keys({65, 0, 72});
  EXPECT_EQ(b.keys_left(), 3u);
  std::vector<int> got;
  while (b.key_waiting()) got.push_back(b.read_key());
  EXPECT_EQ(got, (std::vector<int>{65, 0, 72}));
  EXPECT_EQ(b.read_key(), 27);
}

TEST(HeadlessBackend, TheDriverAttachesItself) {
  // Catches the call the driver makes from its constructor; the pointer stays null if that call
  // never comes.
  struct Spy : HeadlessBackend {
    void attach_mouse_driver(const MouseDriver* d) override { attached = d; }
    const MouseDriver* attached = nullptr;
  } spy;
  MouseDriver d(spy);
  EXPECT_EQ(spy.attached, &d);
}

}  // namespace
}  // namespace quorblet
