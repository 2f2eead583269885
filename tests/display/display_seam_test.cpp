// The display seam draws what the plain display routines draw, pixel for
// pixel, though it skips histogram bars that would be drawn as they stand.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>

#include "common/said.h"
#include "display/display_seam.h"
#include "display/layout.h"
#include "platform/headless_backend.h"
#include "sim/world.h"
#include "sim/world_def.h"

namespace quorblet {
namespace {

// Every call straight to the display routines, nothing remembered.
class PlainSeam final : public Seam {
 public:
  explicit PlainSeam(Machine& m) : m_(m) {}
  bool GraphicsInit(const char** place) { return quorblet::GraphicsInit(m_, cache_, place); }
  void PaintLayout(int x1, int y1, int x2, int y2) override { quorblet::PaintLayout(m_, x1, y1, x2, y2); }
  // The drawing rule as it reads: the icon, then the four spot pixels.
  void Draw(const _animal& a) override {
    Graphics& g = m_.gfx;
    const int left = static_cast<int>(a.x), top = static_cast<int>(a.y);
    if (a.age == a.dead) {
      g.setfillstyle(SOLID_FILL, 15);
      g.bar(left, top, static_cast<int>(a.x + 11), static_cast<int>(a.y + 11));
      return;
    }
    if (a.age > a.dead) return;
    const SpriteCache& c = cache_;
    const ImageBuffer& image = a.sex == 1        ? (a.age < a.mature ? c.MaleYoung
                                                    : a.age < a.old  ? c.MaleAdult
                                                                     : c.MaleOld)
                               : a.pregnant == 1 ? c.Pregnant
                                                 : (a.age < a.mature ? c.FemaleYoung
                                                    : a.age < a.old  ? c.FemaleAdult
                                                                     : c.FemaleOld);
    g.putimage(left, top, image.get(), COPY_PUT);
    for (auto [dx, dy] : {std::pair{8, 2}, {8, 3}, {9, 2}, {9, 3}}) {
      g.putpixel(static_cast<int>(a.x + dx), static_cast<int>(a.y + dy), static_cast<int>(a.strength));
    }
  }
  // The panels' numbers as the screen's layout gives them.
  void Sampled(std::int32_t tick, std::int32_t population, double mean_strength, int capacity) override {
    quorblet::Chart(m_.gfx, 10, 410, 305, 64, 0, 0, 22875, capacity, tick, population, 10);
    quorblet::Chart(m_.gfx, 10, 410, 305, 64, 0, 0, 22875, 10, tick, mean_strength, 13);
  }
  void Counted(const std::int16_t* Values, int capacity) override {
    quorblet::Histogram(m_.gfx, 325, 410, 305, 64, 0, 0, 19, 40.0 * capacity / 700, Values);
  }

 private:
  Machine& m_;
  SpriteCache cache_;
};

struct Screened {
  HeadlessBackend backend;
  std::unique_ptr<Machine> m = std::make_unique<Machine>(backend);
};

bool SameScreens(const Graphics& a, const Graphics& b) {
  return std::memcmp(a.screen().pixel.data(), b.screen().pixel.data(), a.screen().pixel.size()) == 0 &&
         a.fill_color() == b.fill_color() && a.fill_pattern() == b.fill_pattern();
}

// Whole runs: seed 1 fills the table, seed 7 dies out and runs on until its
// chart points (of population 0, below the bars) pass under the histogram;
// tables of other sizes scale the chart and the bars.
TEST(DisplaySeam, WholeRunsDrawTheSameScreensAsThePlainRoutines) {
  struct Case {
    int seed, ticks;
    const char* capacity;
  } cases[] = {{1, 12000, "700"}, {7, 25500, "700"}, {1, 4000, "3000"}, {2, 4000, "250"}};
  for (const Case& c : cases) {
    Screened fast, plain;
    DisplaySeam seam(*fast.m);
    PlainSeam reference(*plain.m);
    WorldDef def;
    ASSERT_EQ(Said(Set(def, "capacity", c.capacity)), "");
    World w(def, static_cast<std::uint16_t>(c.seed)), v(def, static_cast<std::uint16_t>(c.seed));
    const char* place = nullptr;
    ASSERT_TRUE(seam.GraphicsInit(&place));
    ASSERT_TRUE(reference.GraphicsInit(&place));
    Outcome o = StartUp(w, seam), p = StartUp(v, reference);
    while (o.running() && w.time < c.ticks) {
      o = Tick(w, seam);
      p = Tick(v, reference);
      if (w.time % 10 == 1 || !o.running()) {
        ASSERT_TRUE(SameScreens(fast.m->gfx, plain.m->gfx)) << "seed " << c.seed << " tick " << w.time;
      }
    }
    EXPECT_EQ(o.end, p.end);
  }
}

TEST(DisplaySeam, ABarThatAnythingDrewOverIsDrawnAgain) {
  Screened fast, plain;
  DisplaySeam seam(*fast.m);
  PlainSeam reference(*plain.m);
  const char* place = nullptr;
  ASSERT_TRUE(seam.GraphicsInit(&place));
  ASSERT_TRUE(reference.GraphicsInit(&place));
  for (Seam* s : {static_cast<Seam*>(&seam), static_cast<Seam*>(&reference)}) s->PaintLayout(210, 110, 418, 289);
  std::array<std::int16_t, 20> counts{};
  counts[0] = 200;  // bin 0's bar, columns 330 to 336, reaches up to row 150
  counts[1] = 3;
  _animal a(new _DNA(4, 0, 1800, 3800, 6500, 75), new _DNA(4, 0, 1800, 3800, 6500, 75), 325, 200);
  for (int round = 0; round < 5; ++round) {
    a.age = round == 2 ? 6500 : 100;  // the death tick's white square, then icons
    // Over the bar, beside it, over it again, and over it outside the arena.
    a.x = round == 4 ? 325 : 325 + 7 * round;
    a.y = round == 4 ? 400 : 200;
    for (Seam* s : {static_cast<Seam*>(&seam), static_cast<Seam*>(&reference)}) {
      s->Counted(counts.data(), 700);
      s->Draw(a);
      s->Counted(counts.data(), 700);
    }
    ASSERT_TRUE(SameScreens(fast.m->gfx, plain.m->gfx)) << round;
    EXPECT_EQ(fast.m->gfx.getpixel(333, round == 4 ? 405 : 205), 10) << "the bar stands over the creature";
  }
  // A chart point of the 320th sample lands in bin 0's cleared band (column
  // 330, row 446), which the next histogram clears.
  for (Seam* s : {static_cast<Seam*>(&seam), static_cast<Seam*>(&reference)}) {
    s->Sampled(24000, 300, 0.0, 700);
    s->Counted(counts.data(), 700);
  }
  EXPECT_TRUE(SameScreens(fast.m->gfx, plain.m->gfx));
  EXPECT_EQ(fast.m->gfx.getpixel(330, 446), 0);
  // Something drawn behind the seam's back is drawn over once it says so.
  fast.m->gfx.setfillstyle(SOLID_FILL, 4);
  fast.m->gfx.bar(330, 420, 336, 430);
  seam.ScreenChanged();
  seam.Counted(counts.data(), 700);
  EXPECT_TRUE(SameScreens(fast.m->gfx, plain.m->gfx));
}

}  // namespace
}  // namespace quorblet
