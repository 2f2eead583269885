// The web backend: the 640 x 480 screen drawn into the page's canvas, the
// console keyboard and the mouse from the page's events, and the run's pace
// from the browser's frame clock.
//
// The page owns the loop: once a frame (requestAnimationFrame) it asks
// begin_frame how far the world may go, runs the watched run's looks, and
// calls present, which draws what changed since the last frame. Nothing here
// waits, except a dialog's loop: a dialog polls the console and the mouse as
// if they were a machine's, so its polls (about 3000 a second, as in the
// window) run in batches of a frame, and between two batches the backend
// hands the browser its turn until the next frame (next_frame, which
// suspends the program's stack and resumes it there).
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/buttons.h"
#include "platform/pace.h"
#include "platform/run_controls.h"
#include "platform/screen.h"
#include "platform/web/key_names.h"

namespace quorblet {

// What the backend needs of the page; the page's script in a browser, a
// stand-in in the tests.
class Page {
 public:
  virtual ~Page() = default;
  // Milliseconds on a steady clock.
  virtual double now_ms() = 0;
  // Puts the rectangle (x, y, w, h) of the 640 x 480 RGBA picture rgba
  // (rows of 640 pixels, 4 bytes each) on the canvas.
  virtual void put(const std::uint8_t* rgba, int x, int y, int w, int h) = 0;
  virtual void set_title(const std::string& title) = 0;
  // Returns at the browser's next frame, the page having run meanwhile.
  virtual void next_frame() = 0;
};

// How far the world may go in one frame.
struct FrameBudget {
  std::int64_t ticks = 0;  // ticks the pace allows (0 paused; as many as fit flat out)
  double deadline_ms = 0;  // the frame's time for ticks ends here
};

class WebBackend : public Backend, public RunControls {
 public:
  explicit WebBackend(Page& page);
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  // Backend. Leaving graphics keeps the last frame on the canvas.
  void enter_graphics(const Screen& screen) override;
  void leave_graphics() override;
  // A key code is queued. In a dialog this is its poll, paced as above.
  bool key_waiting() override;
  // The next key code, waiting frame by frame for one.
  int read_key() override;
  bool mouse_present() override { return true; }
  // The pointer as the page last saw it, with a press released since the
  // last poll still down (so a quick click is never missed).
  PointerState pointer() override;
  PointerState last_left_release() override { return release_; }
  void attach_mouse_driver(const MouseDriver* driver) override { driver_ = driver; }

  // RunControls, as the window's: any rate, the wheel stepping on from it.
  Pace pace() const override;
  void set_pace(Pace pace) override;
  void show_run(std::uint64_t seed, std::int32_t tick) override;
  void set_dialog_open(bool open) override;

  // The page's events. Positions are screen pixels, held within the screen.
  // A key is the program's, save Tab and Shift-Tab outside a dialog: those
  // move the page's focus, and never end a run. True when it was taken.
  bool key(std::string_view name, KeyModifiers mods);
  void pointer_moved(int x, int y, bool over_canvas);
  void button(int bit, bool down, int x, int y);  // bit 1 left, 2 right, 4 middle
  void wheel(int clicks);                         // positive faster

  // The frame clock.
  FrameBudget begin_frame();
  // Draws the changed part of the screen (and the cursor over it) and sets
  // the title.
  void present();
  // A key or a press is waiting for the run to look at it.
  bool input_waiting() const { return !keys_.empty() || buttons_.press_waiting(); }
  // Something arrived that the next frame should show or act on (a key, a
  // press, a move of the cursor, a wheel step); cleared by begin_frame.
  bool woken() const { return woken_; }

  // The title's last words once the run has ended ("ended: full 12681").
  void set_end(const std::string& end_line);
  void show_world(bool custom) override { custom_world_ = custom; }
  void show_died_out(std::optional<std::int32_t> tick) override { died_out_ = tick ? *tick : -1; }
  // The tick the world died out in, as last told; -1 while it lives.
  std::int32_t died_out() const { return died_out_; }
  // The pace's step of the ladder (for a rate off it, the step below).
  int pace_step() const { return pace_.step(); }
  // Keys not yet read are forgotten (a run goes on after a key ended it).
  void drop_keys() { keys_.clear(); }
  std::string title() const;
  bool dialog_open() const { return dialog_open_; }

 private:
  // A dialog's poll: every kDialogPollRate / frame rate of them, the page's
  // next frame.
  void dialog_poll();
  void yield_frame();

  Page& page_;
  const Screen* screen_ = nullptr;
  const MouseDriver* driver_ = nullptr;

  std::deque<int> keys_;
  int mouse_x_ = 0, mouse_y_ = 0;
  bool over_canvas_ = false;
  Buttons buttons_;
  PointerState release_{};
  bool last_poll_was_pointer_ = false;
  bool woken_ = true;

  PaceSetting pace_;
  bool run_shown_ = false;
  std::uint64_t seed_ = 0;
  std::int32_t world_tick_ = 0;
  bool custom_world_ = false;
  std::int32_t died_out_ = -1;
  std::string end_;
  bool dialog_open_ = false;

  // The rate's schedule: ticks since it started at schedule_start_ms_.
  bool schedule_started_ = false;
  double schedule_start_ms_ = 0;
  std::int64_t scheduled_ticks_ = 0;
  std::int32_t schedule_tick_ = 0;  // the world's tick when it started
  // The frames' spacing, to size a frame's share of ticks flat out.
  double last_frame_ms_ = 0;
  double frame_interval_ms_ = 1000.0 / 60;

  // A dialog's polls in this frame, and how many a frame may have.
  int dialog_polls_ = 0;
  double dialog_frame_ms_ = 0;

  bool full_ = true;  // the whole canvas must be drawn again
  std::unique_ptr<Screen> frame_;
  std::unique_ptr<Screen> presented_;
  std::vector<std::uint8_t> rgba_;
  std::string shown_title_;
};

}  // namespace quorblet
