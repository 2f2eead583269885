// Which creature the eye sees at a pixel: the last drawing of the tick whose
// square holds it, an icon or a death's white wipe.
#include "explore/draw_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace quorblet {
namespace {

// Creatures of a tick, drawn in the order they are made.
class DrawLogTest : public ::testing::Test {
 protected:
  // A creature at (x, y) whose age is `age` against a death age of 6500.
  const _animal* Drawn(double x, double y, int age = 100) {
    creatures_.push_back(
        std::make_unique<_animal>(new _DNA(5, 0, 1800, 3800, 6500, 75), new _DNA(5, 1, 1800, 3800, 6500, 75), 0, 0));
    _animal& a = *creatures_.back();
    a.x = x;
    a.y = y;
    a.age = age;
    log_.Add(a);
    return &a;
  }
  std::vector<std::unique_ptr<_animal>> creatures_;
  DrawLog log_;
};

TEST_F(DrawLogTest, TheLastSquareDrawnOverAPixelIsTheOneSeen) {
  const _animal* a = Drawn(300, 200);
  const _animal* b = Drawn(306.5, 204.9);  // square 306..317 by 204..215
  EXPECT_EQ(log_.At(300, 200), a);         // a's corner
  EXPECT_EQ(log_.At(305, 211), a);         // a alone, left of b
  EXPECT_EQ(log_.At(306, 204), b);         // the overlap: b was drawn later
  EXPECT_EQ(log_.At(311, 211), b);
  EXPECT_EQ(log_.At(317, 215), b);        // b's far corner
  EXPECT_EQ(log_.At(318, 215), nullptr);  // just past it
  EXPECT_EQ(log_.At(311, 216), nullptr);
  EXPECT_EQ(log_.At(299, 200), nullptr);
  // Drawn again over both, a third creature takes the overlap of all three.
  const _animal* c = Drawn(304, 202);
  EXPECT_EQ(log_.At(306, 204), c);
  EXPECT_EQ(log_.At(300, 200), a);
}

TEST_F(DrawLogTest, ADeathsWipeHidesWhatItCoversAndTheDeadAfterwardsDrawNothing) {
  const _animal* a = Drawn(300, 200);
  Drawn(305, 200, 6500);  // newly dead: its square is wiped white
  EXPECT_EQ(log_.At(304, 205), a);
  EXPECT_EQ(log_.At(305, 205), nullptr);  // white where the wipe went
  EXPECT_EQ(log_.At(316, 211), nullptr);
  Drawn(300, 200, 6501);  // long dead: not drawn, hides nothing
  EXPECT_EQ(log_.At(304, 205), a);
  // A creature drawn after the wipe shows over it.
  const _animal* b = Drawn(306, 201);
  EXPECT_EQ(log_.At(310, 205), b);
  EXPECT_EQ(log_.size(), 3);
}

TEST_F(DrawLogTest, PositionsAreTruncatedAndANewTickForgetsTheLast) {
  const _animal* a = Drawn(417.9, 289.99);  // square 417..428 by 289..300
  EXPECT_EQ(log_.At(417, 289), a);
  EXPECT_EQ(log_.At(428, 300), a);
  EXPECT_EQ(log_.At(429, 300), nullptr);
  log_.Clear();
  EXPECT_EQ(log_.At(420, 295), nullptr);
}

}  // namespace
}  // namespace quorblet
