// The web backend against a stand-in page: what it draws, what the console
// and the mouse see of the page's events, the pace's share of a frame, and
// a dialog's polls in batches of a frame.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "platform/machine.h"
#include "platform/web/web_backend.h"
#include "toolkit/mouse.h"

namespace quorblet {
namespace {

struct Rect {
  int x, y, w, h;
  bool operator==(const Rect&) const = default;
};

class FakePage final : public Page {
 public:
  double now = 1000;
  std::vector<Rect> puts;
  std::vector<std::uint32_t> canvas = std::vector<std::uint32_t>(640 * 480, 0);
  std::vector<std::string> titles;
  int frames = 0;
  std::function<void(int)> on_frame;  // given the count of frames so far

  double now_ms() override { return now; }
  void put(const std::uint8_t* rgba, int x, int y, int w, int h) override {
    puts.push_back({x, y, w, h});
    for (int r = y; r < y + h; ++r) {
      for (int c = x; c < x + w; ++c) std::memcpy(&canvas[r * 640 + c], rgba + (r * 640 + c) * 4, 4);
    }
  }
  void set_title(const std::string& title) override { titles.push_back(title); }
  void next_frame() override {
    ++frames;
    now += 1000.0 / 60;
    if (on_frame) on_frame(frames);
  }
  Rgb at(int x, int y) const {
    const std::uint32_t v = canvas[y * 640 + x];
    return Rgb{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16)};
  }
};

bool Same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class WebBackendTest : public ::testing::Test {
 protected:
  FakePage page;
  WebBackend backend{page};
  Screen screen;
};

TEST_F(WebBackendTest, DrawsTheWholeScreenFirstThenOnlyWhatChanged) {
  screen.pixel.fill(7);
  backend.enter_graphics(screen);
  backend.present();
  ASSERT_EQ(page.puts, (std::vector<Rect>{{0, 0, 640, 480}}));
  EXPECT_TRUE(Same(page.at(0, 0), kVgaPalette[7]));
  page.puts.clear();
  backend.present();
  EXPECT_TRUE(page.puts.empty());  // an unchanged frame costs nothing
  screen.row(100)[200] = 12;
  screen.row(101)[230] = 1;
  backend.present();
  EXPECT_EQ(page.puts, (std::vector<Rect>{{200, 100, 31, 2}}));
  EXPECT_TRUE(Same(page.at(200, 100), kVgaPalette[12]));
  EXPECT_TRUE(Same(page.at(230, 101), kVgaPalette[1]));
  EXPECT_EQ(page.canvas[100 * 640 + 200] >> 24, 255u);  // opaque
}

TEST_F(WebBackendTest, ChangesFarApartGoInOneRectangleAroundThemAll) {
  screen.pixel.fill(7);
  backend.enter_graphics(screen);
  backend.present();
  page.puts.clear();
  screen.row(10)[600] = 12;
  screen.row(300)[5] = 1;
  screen.row(470)[320] = 4;
  backend.present();
  EXPECT_EQ(page.puts, (std::vector<Rect>{{5, 10, 596, 461}}));
  EXPECT_TRUE(Same(page.at(600, 10), kVgaPalette[12]));
  EXPECT_TRUE(Same(page.at(5, 300), kVgaPalette[1]));
  EXPECT_TRUE(Same(page.at(320, 470), kVgaPalette[4]));
  EXPECT_TRUE(Same(page.at(300, 200), kVgaPalette[7]));  // unchanged, as it was shown
  // Only the changed pixels are converted again: the picture's pixels between
  // them are the frame before's.
  page.canvas.assign(page.canvas.size(), 0);
  screen.row(10)[600] = 7;
  screen.row(300)[5] = 7;
  backend.present();
  EXPECT_EQ(page.puts.back(), (Rect{5, 10, 596, 291}));
  EXPECT_TRUE(Same(page.at(300, 200), kVgaPalette[7]));
  EXPECT_TRUE(Same(page.at(600, 10), kVgaPalette[7]));
}

TEST_F(WebBackendTest, TheCursorOnlyOverTheCanvasAndNeverInTheScreen) {
  Machine m(backend);
  backend.enter_graphics(m.gfx.screen());
  mouseHI(m);  // the arrow, shown
  backend.present();
  const std::uint32_t plain = page.canvas[200 * 640 + 300];
  backend.pointer_moved(300, 200, true);
  backend.present();
  EXPECT_NE(page.canvas[201 * 640 + 300], plain);  // the arrow's outline
  EXPECT_EQ(m.gfx.screen().at(300, 201), 0);
  backend.pointer_moved(300, 200, false);
  backend.present();
  EXPECT_EQ(page.canvas[201 * 640 + 300], plain);
}

TEST_F(WebBackendTest, AClickBetweenTwoPollsIsSeenWhereItWas) {
  backend.pointer_moved(10, 10, true);
  EXPECT_FALSE(backend.input_waiting());
  backend.button(1, true, 50, 60);
  backend.button(1, false, 50, 60);
  backend.pointer_moved(400, 300, true);
  EXPECT_TRUE(backend.input_waiting());
  const PointerState p = backend.pointer();
  EXPECT_EQ(p.buttons, 1);
  EXPECT_EQ(p.x, 50);
  EXPECT_EQ(p.y, 60);
  EXPECT_EQ(backend.pointer().buttons, 0);
  EXPECT_EQ(backend.pointer().x, 400);
  EXPECT_EQ(backend.last_left_release().x, 50);
  EXPECT_FALSE(backend.input_waiting());
}

TEST_F(WebBackendTest, KeysQueueAndReadKeyWaitsFrameByFrame) {
  backend.key("F1", {});
  EXPECT_TRUE(backend.key_waiting());
  EXPECT_EQ(backend.read_key(), 0);
  EXPECT_EQ(backend.read_key(), 59);
  EXPECT_FALSE(backend.key_waiting());
  EXPECT_EQ(page.frames, 0);  // outside a dialog a poll never waits
  page.on_frame = [this](int frames) {
    if (frames == 3) backend.key("q", {});
  };
  EXPECT_EQ(backend.read_key(), 'q');
  EXPECT_EQ(page.frames, 3);
}

// Tab and Shift-Tab move the page's focus outside a dialog (the program
// never sees them, so they cannot end a run); in a dialog they are its own.
TEST_F(WebBackendTest, TabIsThePagesOutsideADialogAndTheDialogsInIt) {
  const struct {
    const char* key;
    bool shift, dialog, taken;
    std::vector<int> codes;
  } cases[] = {
      {"Tab", false, false, false, {}},    {"Tab", true, false, false, {}},  {"Tab", false, true, true, {9}},
      {"Tab", true, true, true, {0, 15}},  {"x", false, false, true, {'x'}}, {" ", false, false, true, {32}},
      {"Escape", false, true, true, {27}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.shift ? " with Shift" : "") + (c.dialog ? " in a dialog" : ""));
    WebBackend fresh{page};
    fresh.set_dialog_open(c.dialog);
    EXPECT_EQ(fresh.key(c.key, KeyModifiers{c.shift, false, false, false}), c.taken);
    fresh.set_dialog_open(false);  // no dialog's polls below
    std::vector<int> queued;
    while (fresh.key_waiting()) queued.push_back(fresh.read_key());
    EXPECT_EQ(queued, c.codes);
    EXPECT_EQ(fresh.input_waiting(), false);
  }
}

TEST_F(WebBackendTest, ADialogPollsInBatchesOfAFrame) {
  backend.set_dialog_open(true);
  for (int i = 0; i < 49; ++i) backend.key_waiting();
  EXPECT_EQ(page.frames, 0);
  backend.key_waiting();
  EXPECT_EQ(page.frames, 1);  // 3000 polls a second at 60 frames a second
  // A press being followed: the pointer polled back to back counts too; a
  // pointer poll after a key poll does not.
  for (int i = 0; i < 50; ++i) {
    backend.key_waiting();
    backend.pointer();
  }
  EXPECT_EQ(page.frames, 2);
  for (int i = 0; i < 50; ++i) backend.pointer();
  EXPECT_EQ(page.frames, 3);
  backend.set_dialog_open(false);
  for (int i = 0; i < 500; ++i) backend.key_waiting();
  EXPECT_EQ(page.frames, 3);
}

TEST_F(WebBackendTest, TheWheelStepsThePaceAsInTheWindow) {
  EXPECT_EQ(backend.pace(), Pace::PerSecond(60));
  backend.wheel(1);
  EXPECT_EQ(backend.pace(), Pace::PerSecond(120));
  backend.wheel(-3);
  EXPECT_EQ(backend.pace(), Pace::PerSecond(15));
  backend.set_pace(Pace::PerSecond(7));
  backend.wheel(1);
  EXPECT_EQ(backend.pace(), Pace::PerSecond(15));
  backend.set_pace(Pace::PerSecond(7));
  backend.wheel(-1);
  EXPECT_EQ(backend.pace(), Pace::PerSecond(5));
  backend.wheel(-10);
  EXPECT_EQ(backend.pace(), Pace::Paused());
  backend.wheel(100);
  EXPECT_EQ(backend.pace(), Pace::FlatOut());
  backend.set_dialog_open(true);
  backend.wheel(-1);
  EXPECT_EQ(backend.pace(), Pace::FlatOut());  // a dialog's wheel leaves the pace alone
}

TEST_F(WebBackendTest, AFramesTicksByThePace) {
  backend.set_pace(Pace::Paused());
  EXPECT_EQ(backend.begin_frame().ticks, 0);
  backend.set_pace(Pace::FlatOut());
  FrameBudget b = backend.begin_frame();
  EXPECT_EQ(b.ticks, std::numeric_limits<std::int64_t>::max());
  EXPECT_GT(b.deadline_ms, page.now);
  EXPECT_LT(b.deadline_ms, page.now + 1000.0 / 60);  // the rest of the frame shows it
  // 600 ticks a second at 60 frames a second: 10 a frame, as they are done.
  backend.set_pace(Pace::PerSecond(600));
  std::int32_t tick = 0;
  backend.show_run(1, tick);
  for (int frame = 0; frame < 30; ++frame) {
    page.next_frame();
    b = backend.begin_frame();
    EXPECT_NEAR(static_cast<double>(b.ticks), 10, 1) << frame;
    tick += static_cast<std::int32_t>(b.ticks);
    backend.show_run(1, tick);
  }
  EXPECT_NEAR(tick, 300, 10);
  // Far behind (a long dialog): not made up for.
  page.now += 5000;
  backend.set_dialog_open(true);
  backend.set_dialog_open(false);
  EXPECT_NEAR(static_cast<double>(backend.begin_frame().ticks), 10, 1);
  // One tick a second: none most frames.
  backend.set_pace(Pace::PerSecond(1));
  std::int64_t total = 0;
  for (int frame = 0; frame < 120; ++frame) {
    page.next_frame();
    total += backend.begin_frame().ticks;
    backend.show_run(1, static_cast<std::int32_t>(tick + total));
  }
  EXPECT_NEAR(static_cast<double>(total), 2, 1);
}

TEST_F(WebBackendTest, TheTitleIsTheWindows) {
  backend.enter_graphics(screen);
  backend.present();
  EXPECT_EQ(page.titles.back(), "QUORBLET");
  backend.show_run(4242, 1800);
  backend.present();
  EXPECT_EQ(page.titles.back(), "QUORBLET  seed 4242  tick 1800  60 ticks/s");
  backend.set_pace(Pace::PerSecond(7));
  backend.present();
  EXPECT_EQ(page.titles.back(), "QUORBLET  seed 4242  tick 1800  7 ticks/s");
  backend.set_dialog_open(true);
  backend.present();
  EXPECT_EQ(page.titles.back(), "QUORBLET  seed 4242  tick 1800  paused");
  backend.set_dialog_open(false);
  backend.show_world(true);
  backend.set_pace(Pace::FlatOut());
  backend.present();
  EXPECT_EQ(page.titles.back(), "QUORBLET  seed 4242  custom world  tick 1800  flat out");
  backend.set_end("ended: full 12681");
  backend.show_run(4242, 12681);
  backend.present();
  EXPECT_EQ(page.titles.back(), "QUORBLET  seed 4242  custom world  tick 12681  ended: full 12681");
  const std::size_t n = page.titles.size();
  backend.present();
  EXPECT_EQ(page.titles.size(), n);  // set only when it changes
}

}  // namespace
}  // namespace quorblet
