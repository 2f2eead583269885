// The window backend: the 640 x 480 screen shown in one SDL window, the
// console keyboard from the window's key and text events, the mouse from the
// window's pointer, and the pace at which the program's polls run.
//
// Use:
//   WindowOptions options;                  // simulation pace, 60 ticks/s
//   WindowBackend backend(options);
//   Machine machine(backend);
//   ...machine.gfx.initgraph(&driver, &mode, "");   // opens the window
//   ...machine.gfx.restorecrtmode();                // closes it again
//
// A program opens the window with open() before its run, so that when no
// window can be had (no display) it says why in its own name and ends,
// cleaning up what it opened:
//   std::string why;
//   if (!backend.open(&why)) ... "PROGRAM: cannot open a window: <why>", status 1
// initgraph then shows the open window. A window initgraph itself cannot
// open is a failure too: failed() and why() tell of it, and with no window
// every key poll answers Escape, so the program's loops end.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/buttons.h"
#include "platform/pace.h"
#include "platform/run_controls.h"
#include "platform/screen.h"
#include "platform/sdl/frame_scaler.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace quorblet {

enum class PaceMode {
  // The simulation's tick loop: key_waiting is polled once a tick and runs at
  // the pace of the ladder (paused, 1, 2, 5, ... ticks a second, flat out),
  // which the mouse wheel over the window steps. The title shows the tick
  // and the pace.
  simulation,
  // A toolkit dialog's event loop: polls at about 3000 a second, no wheel,
  // plain title.
  dialog,
};

struct WindowOptions {
  PaceMode mode = PaceMode::simulation;
  // Simulation mode: the step of the pace ladder at start (kDefaultPaceStep is
  // 60 ticks a second; kPausedStep and kFlatOutStep are the two ends).
  int pace_step = kDefaultPaceStep;
};

class WindowBackend : public Backend, public RunControls {
 public:
  explicit WindowBackend(WindowOptions options = {});
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  // Opens the window; false with the cause in *why when it cannot be had.
  // Once open it stays up for the next enter_graphics.
  bool open(std::string* why);
  // The same for a program: when the window cannot be had, one line on
  // standard error, "PROGRAM: cannot open a window: WHY", and false.
  bool open_or_say(const char* program);
  // Shows the screen in the window, opening it first when it is not open
  // (a failure then is kept in failed() and why()).
  void enter_graphics(const Screen& screen) override;
  // Closes the window and shuts SDL's video down.
  void leave_graphics() override;

  // The pace waits here. True while a key code is queued (and always without
  // a window or once the window has been asked to close: Escape waits).
  // Once the program has polled pointer(), a press of a mouse button ends
  // the wait of the pace (or of a pause) at once, with no key: the program
  // learns of it from its next pointer().
  bool key_waiting() override;
  // Waits (presenting frames) for a key code. Without a window, and once the
  // window has been asked to close, answers 27 (Escape).
  int read_key() override;

  bool mouse_present() override;
  PointerState pointer() override;
  PointerState last_left_release() override;
  void attach_mouse_driver(const MouseDriver* driver) override { driver_ = driver; }

  // The run's controls. The pace may be any rate, on the ladder or off it;
  // the wheel steps on from an off-ladder rate as pace_step_after_rate says.
  // Once show_run has been called, the title names the seed and the world's
  // tick (not the count of polls); while a dialog is open its pace reads
  // "paused", since the run stands still.
  Pace pace() const override;
  void set_pace(Pace pace) override;
  void show_run(std::uint64_t seed, std::int32_t tick) override;
  void set_dialog_open(bool open) override;
  // The title names the seed and the end; the pace is paused for good.
  void show_end(const std::string& end) override;
  void show_world(bool custom) override { custom_world_ = custom; }
  void show_died_out(std::optional<std::int32_t> tick) override { died_out_ = tick ? *tick : -1; }
  // State for the program and for tests.
  bool window_open() const { return window_ != nullptr; }
  bool failed() const { return !why_.empty(); }
  const std::string& why() const { return why_; }
  std::string title() const;                // the window's title now
  std::uint32_t window_id() const;          // SDL's id of the window, 0 when closed
  int scale() const { return scale_; }      // whole scale the window opened at
  long long tick() const { return tick_; }  // key_waiting polls since graphics was entered
  int pace_step() const { return pace_.step(); }
  const WindowOptions& options() const { return options_; }

 private:
  using Clock = std::chrono::steady_clock;

  // The cause of a failure to open (SDL's, or what), kept in why_; the
  // window is closed again. Returns false.
  bool fail(const char* what, std::string* why);
  void close_window();
  // Takes every pending SDL event; returns true when the pace step changed.
  bool pump();
  void handle(const SDL_Event& event);
  // Presents the screen when 1/60 s has passed since the last frame.
  void present_if_due(Clock::time_point now);
  void present(Clock::time_point now);
  // Draws the changed part of the frame (screen and cursor) into the window.
  void present_frame();
  // Draws the regions of frame_ into the window surface; false when it
  // cannot (the surface could not be locked).
  bool draw_regions(SDL_Surface* surface, const std::vector<ScreenRegion>& regions, bool full);
  // Events, a due frame and the title: what every poll does when a frame is due.
  void service(Clock::time_point now);
  void update_title(Clock::time_point now, bool force);
  // Sleeps until `until`, pumping events and presenting due frames; returns
  // early when the pace changes, when a key is waiting if stop_on_key, and
  // when a press is waiting if stop_on_press.
  void wait_until(Clock::time_point until, bool stop_on_key, bool stop_on_press = false);
  void sleep_briefly(Clock::time_point now, Clock::time_point until);
  bool has_key() const { return closing_ || !keys_.empty(); }
  // A button pressed that no pointer() has seen yet, in a program that
  // polls the pointer at all (one that does not would never clear it): one
  // that has polled it, or a watched run (show_run), which looks at it
  // between every two ticks, also before its first look.
  bool press_waiting() const { return (pointer_polled_ || run_shown_) && buttons_.press_waiting(); }
  bool simulation() const { return options_.mode == PaceMode::simulation; }
  PointerState map_pointer(int window_x, int window_y, int buttons) const;
  bool own_cursor_defined() const;
  // The pacer follows a new pace, its schedule started afresh.
  void pace_changed();

  WindowOptions options_;
  const Screen* screen_ = nullptr;
  const MouseDriver* driver_ = nullptr;
  SDL_Window* window_ = nullptr;
  bool video_up_ = false;
  int scale_ = 1;
  std::string why_;     // why the window could not open, empty while it could
  bool shown_ = false;  // graphics were entered in the open window

  std::deque<int> keys_;
  bool closing_ = false;  // the window was asked to close: Escape from now on

  PaceSetting pace_;
  bool run_shown_ = false;      // show_run was called: the title names the run
  std::string end_;             // how the run ended, once show_end was called
  bool custom_world_ = false;   // the title says "custom world"
  std::int32_t died_out_ = -1;  // the title says "died out at tick T" (when not -1)
  std::uint64_t seed_ = 0;
  std::int32_t world_tick_ = 0;
  Pacer pacer_;
  Pacer follow_pacer_;  // pointer() polled back to back (a press being followed)
  bool last_poll_was_pointer_ = false;
  long long tick_ = 0;

  Clock::time_point next_frame_{};
  Clock::time_point next_title_{};
  std::string shown_title_;
  bool desktop_cursor_hidden_ = false;

  // What the window shows now, so that a frame draws only what changed.
  bool dirty_ = true;                  // the whole window must be drawn again
  std::unique_ptr<Screen> frame_;      // the frame being made: screen and cursor
  std::unique_ptr<Screen> presented_;  // the frame last presented
  SDL_Surface* surface_ = nullptr;     // the window's pixels as last seen
  int surface_w_ = 0, surface_h_ = 0;
  FrameScaler scaler_;
  std::array<std::uint32_t, 16> palette32_{};
  std::array<std::uint16_t, 16> palette16_{};
  SDL_Surface* staging_ = nullptr;  // for pixel formats drawn through a blit

  int mouse_x_ = 0, mouse_y_ = 0;  // pointer in window coordinates

  Buttons buttons_;              // as the events left them, presses held for a poll
  bool pointer_polled_ = false;  // pointer() was called since graphics were entered
  PointerState release_{};
};

}  // namespace quorblet
