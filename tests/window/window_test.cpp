// The window backend in a real window, on a private X server.
#include "platform/sdl/window_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/machine.h"
#include "toolkit/mouse.h"
#include "xvfb.h"

namespace quorblet {
namespace {

using testing::on_path;
using testing::run_program;
using testing::XvfbServer;
using Clock = std::chrono::steady_clock;

// How long a test waits for the window to answer before it gives up: far
// beyond what any of these needs, only so that a fault fails instead of hanging.
constexpr auto kPatience = std::chrono::seconds(10);

// Polls until `done` holds, at most kPatience; true when it held.
bool poll_until(const std::function<void()>& poll, const std::function<bool()>& done) {
  const auto deadline = Clock::now() + kPatience;
  while (Clock::now() < deadline) {
    poll();
    if (done()) return true;
  }
  return false;
}

void push_event(const SDL_Event& event) {
  SDL_Event copy = event;
  ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
}

SDL_Event wheel(int clicks) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = clicks;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return e;
}

SDL_Event key_down(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!on_path("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    // 2000 x 1500: room for scale 2 (1280 x 960 and decorations), not 3.
    ASSERT_TRUE(xvfb_.start(2000, 1500)) << xvfb_.why();
  }

  // Opens the window the way the program does, through initgraph.
  void open(WindowBackend& backend, Machine& machine) {
    int driver = 9;
    int mode = 2;
    machine.gfx.initgraph(&driver, &mode, "");
    ASSERT_TRUE(backend.window_open());
  }

  // The X window of ours, found by its title; 0 when xdotool is missing.
  std::string x_window(const std::string& title_pattern) {
    std::string out;
    if (run_program({"xdotool", "search", "--name", title_pattern}, &out) != 0) return {};
    std::istringstream lines(out);
    std::string id;
    lines >> id;
    return id;
  }

  XvfbServer xvfb_;
};

TEST_F(WindowTest, OpensOneTitledWindowAtWholeScaleAndClosesIt) {
  WindowBackend backend(WindowOptions{PaceMode::dialog});
  Machine machine(backend);
  open(backend, machine);
  EXPECT_EQ(backend.title(), "QUORBLET");
  EXPECT_EQ(backend.scale(), 2);
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(backend.window_id()), &w, &h);
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 960);
  EXPECT_NE(SDL_GetWindowFlags(SDL_GetWindowFromID(backend.window_id())) & SDL_WINDOW_RESIZABLE, 0u);

  machine.gfx.setfillstyle(SOLID_FILL, 4);
  machine.gfx.bar(10, 10, 100, 100);
  for (int i = 0; i < 200; ++i) EXPECT_FALSE(machine.kbhit());
  EXPECT_EQ(backend.tick(), 200);
  if (on_path("xdotool")) {
    EXPECT_NE(x_window("^QUORBLET$"), "") << "no X window named QUORBLET";
  }

  machine.gfx.restorecrtmode();
  EXPECT_FALSE(backend.window_open());
  EXPECT_EQ(backend.title(), "");
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  if (on_path("xdotool")) {
    EXPECT_EQ(x_window("^QUORBLET$"), "");
  }
  // Without a window nothing can be typed: Escape waits, so loops end.
  EXPECT_TRUE(machine.kbhit());
  EXPECT_EQ(machine.getch(), 27);

  // Graphics can be entered again.
  open(backend, machine);
  EXPECT_EQ(backend.tick(), 0);
  machine.gfx.restorecrtmode();
}

TEST_F(WindowTest, KeysTypedIntoTheWindowArriveAsConsoleCodes) {
  if (!on_path("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  WindowBackend backend(WindowOptions{PaceMode::dialog});
  Machine machine(backend);
  open(backend, machine);
  const std::string id = x_window("^QUORBLET$");
  ASSERT_NE(id, "");
  ASSERT_EQ(run_program({"xdotool", "windowfocus", "--sync", id}), 0);
  ASSERT_EQ(run_program({"xdotool", "key", "--delay", "20", "a", "shift+a", "space", "shift+Tab", "Left", "F1",
                         "BackSpace", "Return", "Escape"}),
            0);
  std::vector<int> codes;
  const std::vector<int> want = {97, 65, 32, 0, 15, 0, 75, 0, 59, 8, 13, 27};
  EXPECT_TRUE(poll_until(
      [&] {
        if (machine.kbhit()) codes.push_back(machine.getch());
      },
      [&] { return codes.size() >= want.size(); }));
  EXPECT_EQ(codes, want);
}

TEST_F(WindowTest, PointerMapsToScreenPixelsAndAClickIsSeen) {
  if (!on_path("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  WindowBackend backend(WindowOptions{PaceMode::dialog});
  Machine machine(backend);
  open(backend, machine);
  const std::string id = x_window("^QUORBLET$");
  ASSERT_NE(id, "");
  // Scale 2: window position (201, 101) is screen pixel (100, 50).
  ASSERT_EQ(run_program({"xdotool", "mousemove", "--window", id, "201", "101"}), 0);
  PointerState p;
  EXPECT_TRUE(poll_until([&] { p = backend.pointer(); }, [&] { return p.x == 100 && p.y == 50; })) << p.x << "," << p.y;
  EXPECT_EQ(p.buttons, 0);

  ASSERT_EQ(run_program({"xdotool", "mousemove", "--window", id, "601", "401", "click", "1"}), 0);
  // The press is seen by a poll even when its release came before that poll.
  bool pressed = false;
  EXPECT_TRUE(poll_until(
      [&] {
        machine.kbhit();
        p = backend.pointer();
        pressed = pressed || (p.buttons & 1) != 0;
      },
      [&] {
        const PointerState r = backend.last_left_release();
        return pressed && r.x == 300 && r.y == 200;
      }));
  EXPECT_TRUE(pressed);
  // The wheel and the buttons never reach the keyboard.
  EXPECT_FALSE(machine.kbhit());
}

TEST_F(WindowTest, WheelStepsThePaceShownInTheTitle) {
  WindowBackend backend;  // simulation, 60 ticks a second
  Machine machine(backend);
  open(backend, machine);
  EXPECT_TRUE(
      poll_until([&] { machine.kbhit(); }, [&] { return backend.title().find("  60 ticks/s") != std::string::npos; }))
      << backend.title();
  EXPECT_EQ(backend.title().rfind("QUORBLET  tick ", 0), 0u) << backend.title();

  if (on_path("xdotool")) {
    // A real wheel click upwards over the window: one step faster.
    const std::string id = x_window("^QUORBLET");
    ASSERT_NE(id, "");
    ASSERT_EQ(run_program({"xdotool", "mousemove", "--window", id, "50", "50", "click", "4"}), 0);
  } else {
    push_event(wheel(1));
  }
  EXPECT_TRUE(poll_until([&] { machine.kbhit(); }, [&] { return backend.pace_step() == kDefaultPaceStep + 1; }));
  EXPECT_TRUE(
      poll_until([&] { machine.kbhit(); }, [&] { return backend.title().find("  120 ticks/s") != std::string::npos; }))
      << backend.title();

  push_event(wheel(100));
  EXPECT_TRUE(
      poll_until([&] { machine.kbhit(); }, [&] { return backend.title().find("  flat out") != std::string::npos; }));
  EXPECT_EQ(backend.pace_step(), kFlatOutStep);
  // The title counts the polls.
  const long long before = backend.tick();
  for (int i = 0; i < 1000; ++i) machine.kbhit();
  EXPECT_EQ(backend.tick(), before + 1000);
  EXPECT_FALSE(machine.kbhit());
}

TEST_F(WindowTest, PausedPollWaitsForAWheelStepOrAKey) {
  WindowBackend backend(WindowOptions{PaceMode::simulation, kPausedStep});
  Machine machine(backend);
  open(backend, machine);
  // Events already queued: each blocked poll ends on the first of them.
  push_event(wheel(kDefaultPaceStep));
  EXPECT_FALSE(machine.kbhit());
  EXPECT_EQ(backend.pace_step(), kDefaultPaceStep);
  // At 60 ticks a second the polls take them by the next frame at the
  // latest (a poll already behind its schedule does not wait); paused again
  // with a key waiting, a poll then answers at once.
  push_event(wheel(-kDefaultPaceStep));
  push_event(key_down(SDLK_ESCAPE));
  EXPECT_TRUE(poll_until([] {}, [&] { return machine.kbhit(); }));
  EXPECT_EQ(backend.pace_step(), kPausedStep);
  EXPECT_EQ(machine.getch(), 27);
}

TEST_F(WindowTest, TheRunsControlsSetAnyPaceAndTheTitleNamesTheRunAndItsTick) {
  WindowBackend backend;
  Machine machine(backend);
  backend.set_pace(Pace::PerSecond(7));  // before the window: kept for it
  open(backend, machine);
  const auto poll = [&] { machine.kbhit(); };
  const auto titled = [&](const std::string& want) {
    return poll_until(poll, [&] { return backend.title() == want; });
  };
  EXPECT_EQ(backend.pace(), Pace::PerSecond(7));
  backend.show_run(4242, 17);  // the world's tick, whatever the polls
  EXPECT_TRUE(titled("QUORBLET  seed 4242  tick 17  7 ticks/s")) << backend.title();
  // The wheel goes on along the ladder: one click down from 7 is 5.
  push_event(wheel(-1));
  EXPECT_TRUE(poll_until(poll, [&] { return backend.pace() == Pace::PerSecond(5); }));
  EXPECT_TRUE(titled("QUORBLET  seed 4242  tick 17  5 ticks/s")) << backend.title();
  backend.set_pace(Pace::PerSecond(7));
  push_event(wheel(1));
  EXPECT_TRUE(poll_until(poll, [&] { return backend.pace() == Pace::PerSecond(15); }));
  backend.set_pace(Pace::PerSecond(240));
  EXPECT_EQ(backend.pace_step(), 8);
  backend.set_pace(Pace::FlatOut());
  EXPECT_EQ(backend.pace(), Pace::FlatOut());
  backend.show_run(4242, 18);
  EXPECT_TRUE(titled("QUORBLET  seed 4242  tick 18  flat out")) << backend.title();
  // A dialog: the run stands still, and the wheel is the dialog's to ignore.
  backend.set_dialog_open(true);
  EXPECT_EQ(backend.title(), "QUORBLET  seed 4242  tick 18  paused");
  push_event(wheel(-3));
  for (int i = 0; i < 100; ++i) machine.kbhit();
  backend.set_dialog_open(false);
  EXPECT_EQ(backend.pace(), Pace::FlatOut());
  EXPECT_EQ(backend.title(), "QUORBLET  seed 4242  tick 18  flat out");
  machine.gfx.restorecrtmode();
}

// Pushes Escape after a while unless stopped first: a poll that blocks when
// it must not then ends (and fails its test) instead of hanging.
class EscapeLater {
 public:
  EscapeLater()
      : thread_([this] {
          for (int i = 0; i < 100 && !stop_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
          if (!stop_) {
            SDL_Event e = key_down(SDLK_ESCAPE);
            SDL_PushEvent(&e);
          }
        }) {}
  ~EscapeLater() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST_F(WindowTest, APressEndsAPausedWaitAndADialogIsNeverHeldByThePause) {
  WindowBackend backend(WindowOptions{PaceMode::simulation, kPausedStep});
  Machine machine(backend);
  open(backend, machine);
  const EscapeLater guard;
  backend.pointer();  // a program that looks at the pointer
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_RIGHT;
  press.button.windowID = backend.window_id();
  press.button.x = 200;
  press.button.y = 100;
  push_event(press);
  SDL_Event release = press;
  release.type = SDL_MOUSEBUTTONUP;
  push_event(release);
  EXPECT_FALSE(machine.kbhit()) << "the pause waits for a key no more once a button is pressed";
  const PointerState p = backend.pointer();
  EXPECT_EQ(p.buttons, 2);  // pressed and released before the look: still seen
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 50);
  EXPECT_EQ(backend.pointer().buttons, 0);

  backend.set_dialog_open(true);
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(machine.kbhit()) << "a dialog's poll is not held by the pause";
  backend.set_dialog_open(false);
  EXPECT_EQ(backend.pace(), Pace::Paused());
  machine.gfx.restorecrtmode();
}

// A watched run looks at the pointer between every two ticks, also before
// its first look: a press ends a pause's wait from the start (tick 0).
TEST_F(WindowTest, APressEndsThePauseOfAWatchedRunBeforeItsFirstLook) {
  WindowBackend backend(WindowOptions{PaceMode::simulation, kPausedStep});
  Machine machine(backend);
  open(backend, machine);
  const EscapeLater guard;
  backend.show_run(4242, 0);
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_RIGHT;
  press.button.windowID = backend.window_id();
  press.button.x = 200;
  press.button.y = 100;
  push_event(press);
  EXPECT_FALSE(machine.kbhit()) << "the press ended the wait, not the guard's Escape";
  EXPECT_EQ(backend.pointer().buttons, 2);
  machine.gfx.restorecrtmode();
}

// Once the run has ended the title says how, the wheel sets no pace, and a
// key poll waits (paused) for a key, a press or a close.
TEST_F(WindowTest, AnEndedRunNamesItsEndAndWaits) {
  WindowBackend backend;
  Machine machine(backend);
  open(backend, machine);
  const auto poll = [] {};
  backend.show_run(4242, 12681);
  backend.show_end("ended: full 12681");
  EXPECT_EQ(backend.title(), "QUORBLET  seed 4242  ended: full 12681");
  EXPECT_EQ(backend.pace(), Pace::Paused());
  const EscapeLater guard;
  push_event(wheel(3));
  push_event(key_down(SDLK_RETURN));
  EXPECT_TRUE(poll_until(poll, [&] { return machine.kbhit(); }));
  EXPECT_EQ(machine.getch(), 13) << "the key, not the guard's Escape";
  EXPECT_EQ(backend.pace(), Pace::Paused()) << "the wheel is not a pace any more";
  EXPECT_EQ(backend.title(), "QUORBLET  seed 4242  ended: full 12681");
  machine.gfx.restorecrtmode();
}

TEST_F(WindowTest, CloseRequestAnswersEscapeFromThenOn) {
  WindowBackend backend(WindowOptions{PaceMode::dialog});
  Machine machine(backend);
  open(backend, machine);
  push_event(key_down(SDLK_RETURN));
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = backend.window_id();
  push_event(close);
  EXPECT_TRUE(poll_until([] {}, [&] { return machine.kbhit(); }));
  EXPECT_EQ(machine.getch(), 13);  // what was typed before still comes first
  EXPECT_EQ(machine.getch(), 27);
  EXPECT_TRUE(machine.kbhit());
  EXPECT_EQ(machine.getch(), 27);
  machine.gfx.restorecrtmode();
}

TEST_F(WindowTest, OwnCursorReplacesTheDesktopPointerOnceDefined) {
  WindowBackend backend(WindowOptions{PaceMode::dialog});
  Machine machine(backend);
  open(backend, machine);
  for (int i = 0; i < 100; ++i) machine.kbhit();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);  // no set-up: the desktop's pointer
  // The driver set up with the toolkit's arrow: reset, shape, show.
  MouseRegs regs;
  regs.ax = 0;
  machine.mouse.int33(regs);
  regs = MouseRegs{9, 1, 1, 0, mask.data()};
  machine.mouse.int33(regs);
  regs = MouseRegs{1};
  machine.mouse.int33(regs);
  ASSERT_EQ(machine.mouse.hide_counter(), 0);
  EXPECT_TRUE(poll_until([&] { machine.kbhit(); }, [] { return SDL_ShowCursor(SDL_QUERY) == SDL_DISABLE; }));
  machine.gfx.restorecrtmode();
}

// The colour of window pixel (x, y) as the window's own pixels hold it.
Rgb window_pixel(const WindowBackend& backend, int x, int y) {
  SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(backend.window_id()));
  if (surface == nullptr || surface->format->BytesPerPixel != 4) return Rgb{1, 2, 3};
  const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
  Uint32 value = 0;
  std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof value);
  Rgb c{};
  SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
  return c;
}

bool operator==(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST_F(WindowTest, FramesShowTheScreenAndTheCursorOnlyInTheWindow) {
  WindowBackend backend(WindowOptions{PaceMode::dialog});
  Machine machine(backend);
  open(backend, machine);
  const auto poll = [&] { machine.kbhit(); };
  // Scale 2: screen pixel (x, y) is window pixels (2x, 2y) to (2x + 1, 2y + 1).
  machine.gfx.setfillstyle(SOLID_FILL, 4);
  machine.gfx.bar(10, 10, 100, 100);
  EXPECT_TRUE(poll_until(poll, [&] { return window_pixel(backend, 201, 201) == kVgaPalette[4]; }));
  EXPECT_TRUE(window_pixel(backend, 20, 20) == kVgaPalette[4]);
  EXPECT_TRUE(window_pixel(backend, 19, 19) == kVgaPalette[0]);
  EXPECT_TRUE(window_pixel(backend, 202, 202) == kVgaPalette[0]);
  // A later change reaches the window too (only the changed part is sent).
  machine.gfx.putpixel(300, 200, 14);
  EXPECT_TRUE(poll_until(poll, [&] { return window_pixel(backend, 601, 400) == kVgaPalette[14]; }));
  EXPECT_TRUE(window_pixel(backend, 201, 201) == kVgaPalette[4]);

  // The toolkit's arrow with its hot spot on screen pixel (50, 50): black
  // tip at (49, 49), white at (50, 50), in the window but not on the screen.
  MouseRegs regs;
  regs.ax = 0;
  machine.mouse.int33(regs);
  regs = MouseRegs{9, 1, 1, 0, mask.data()};
  machine.mouse.int33(regs);
  regs = MouseRegs{1};
  machine.mouse.int33(regs);
  SDL_WarpMouseInWindow(SDL_GetWindowFromID(backend.window_id()), 100, 100);
  EXPECT_TRUE(poll_until(poll, [&] {
    return window_pixel(backend, 100, 100) == kVgaPalette[15] && window_pixel(backend, 98, 98) == kVgaPalette[0];
  }));
  EXPECT_EQ(machine.gfx.getpixel(50, 50), 4);
  EXPECT_EQ(machine.gfx.getpixel(49, 49), 4);
  // Hidden by the driver's counter: the window shows the screen again.
  regs = MouseRegs{2};
  machine.mouse.int33(regs);
  EXPECT_TRUE(poll_until(poll, [&] { return window_pixel(backend, 100, 100) == kVgaPalette[4]; }));
  machine.gfx.restorecrtmode();
}

// Without a display the window is a failure the program is told of, with
// the cause; the process goes on (to clean up and say so in its own name).
TEST(WindowBackendFailure, WithoutADisplayOpenSaysWhyAndTheProgramGoesOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("SDL_VIDEODRIVER", "x11", 1);
        WindowBackend backend;
        std::string why;
        if (backend.open(&why) || why.empty() || backend.why() != why) std::exit(3);
        // initgraph on it fails the same way: no window, every key poll Escape.
        Machine machine(backend);
        int driver = 9;
        int mode = 2;
        machine.gfx.initgraph(&driver, &mode, "");
        if (backend.window_open() || !backend.failed() || !machine.kbhit() || machine.getch() != 27) std::exit(4);
        std::fprintf(stderr, "went on: %s\n", why.c_str());
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "^went on: .+\n$");
}

}  // namespace
}  // namespace quorblet
