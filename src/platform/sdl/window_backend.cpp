// The window backend's SDL glue: opening and closing the window, taking its
// events, presenting frames from the program's polls, and pacing the polls.
#include "platform/sdl/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/mouse_driver.h"
#include "platform/sdl/cursor_overlay.h"
#include "platform/sdl/frame.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/viewport.h"

namespace quorblet {

namespace {

using Clock = std::chrono::steady_clock;

constexpr Clock::duration kFramePeriod =
    std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(1'000'000'000LL / kFrameRate));
// The title is set at most four times a second.
constexpr Clock::duration kTitlePeriod = std::chrono::milliseconds(250);
// How long one sleep of a blocked read or a pause lasts at most before it
// looks around again (it wakes at once for an event anyway).
constexpr Clock::duration kIdleSlice = std::chrono::milliseconds(100);

constexpr const char* kPlainTitle = "QUORBLET";

int button_bit(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

}  // namespace

WindowBackend::WindowBackend(WindowOptions options)
    : options_(options),
      pace_step_(std::clamp(options.pace_step, kPausedStep, kFlatOutStep)),
      follow_pacer_(kDialogPollRate) {
  options_.pace_step = pace_step_;
  if (simulation()) {
    if (pace_rate(pace_step_) > 0) pacer_.set_rate(pace_rate(pace_step_));
  } else {
    pacer_.set_rate(kDialogPollRate);
  }
}

WindowBackend::~WindowBackend() { close_window(); }

void WindowBackend::fail(const char* what) {
  const char* cause = SDL_GetError();
  if (cause == nullptr || *cause == '\0') cause = what;
  std::fprintf(stderr, "quorblet: cannot open a window: %s\n", cause);
  std::fflush(stderr);
  close_window();
  // Nothing is open yet and nothing is to be saved: the run cannot begin.
  std::exit(1);
}

void WindowBackend::enter_graphics(const Screen& screen) {
  screen_ = &screen;
  tick_ = 0;
  closing_ = false;
  latched_buttons_ = 0;
  if (window_ != nullptr) return;  // graphics entered again while the window is up

  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // A click that brings the window to the front is still a click.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("SDL video did not start");
  video_up_ = true;

  SDL_Rect usable{0, 0, kScreenWidth + kDecorationWidth, kScreenHeight + kDecorationHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    usable = SDL_Rect{0, 0, kScreenWidth + kDecorationWidth, kScreenHeight + kDecorationHeight};
  }
  scale_ = initial_scale(usable.w, usable.h);
  window_ = SDL_CreateWindow(kPlainTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * scale_,
                             kScreenHeight * scale_, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) fail("no window");
  // No vsync: the program's polls decide when frames go out, and a present
  // must never hold the program up for the display's refresh.
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) fail("no renderer");
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                               kScreenHeight);
  if (texture_ == nullptr) fail("no texture");
  SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_StartTextInput();
  SDL_ShowCursor(SDL_ENABLE);
  desktop_cursor_hidden_ = false;
  SDL_GetMouseState(&mouse_x_, &mouse_y_);
  buttons_ = 0;

  shown_title_ = kPlainTitle;
  const Clock::time_point now = Clock::now();
  pacer_.restart();
  follow_pacer_.restart();
  dirty_ = true;
  present(now);
  update_title(now, true);
}

void WindowBackend::close_window() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  if (video_up_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    video_up_ = false;
  }
}

void WindowBackend::leave_graphics() {
  close_window();
  screen_ = nullptr;
}

std::string WindowBackend::title() const {
  if (window_ == nullptr) return {};
  return SDL_GetWindowTitle(window_);
}

std::uint32_t WindowBackend::window_id() const { return window_ != nullptr ? SDL_GetWindowID(window_) : 0; }

// ---- events ---------------------------------------------------------------

bool WindowBackend::pump() {
  const int before = pace_step_;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) handle(event);
  return pace_step_ != before;
}

void WindowBackend::handle(const SDL_Event& event) {
  if (is_close_request(event)) {
    closing_ = true;
    return;
  }
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT: append_key_codes(event, keys_); break;
    case SDL_MOUSEMOTION:
      mouse_x_ = event.motion.x;
      mouse_y_ = event.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN: {
      const int bit = button_bit(event.button.button);
      mouse_x_ = event.button.x;
      mouse_y_ = event.button.y;
      buttons_ |= bit;
      // Held until a poll has seen it, so a click whose press and release
      // both come between two polls is still seen as a press.
      if ((latched_buttons_ & bit) == 0) {
        latched_buttons_ |= bit;
        latched_x_ = mouse_x_;
        latched_y_ = mouse_y_;
      }
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      const int bit = button_bit(event.button.button);
      mouse_x_ = event.button.x;
      mouse_y_ = event.button.y;
      buttons_ &= ~bit;
      if (bit == 1) release_ = map_pointer(mouse_x_, mouse_y_, buttons_);
      break;
    }
    case SDL_MOUSEWHEEL:
      if (simulation() && event.wheel.y != 0) {
        int clicks = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) clicks = -clicks;
        set_pace_step(pace_step_after(pace_step_, clicks));
      }
      break;
    case SDL_WINDOWEVENT:
      // Anything that may have spoilt or resized the picture: draw it again.
      dirty_ = true;
      break;
    default: break;
  }
}

void WindowBackend::set_pace_step(int step) {
  if (step == pace_step_) return;
  pace_step_ = step;
  if (pace_rate(step) > 0) pacer_.set_rate(pace_rate(step));
  pacer_.restart();
}

// ---- presenting -----------------------------------------------------------

bool WindowBackend::own_cursor_defined() const { return driver_ != nullptr && driver_->shape_defined(); }

void WindowBackend::present_if_due(Clock::time_point now) {
  if (now >= next_frame_) present(now);
}

void WindowBackend::service(Clock::time_point now) {
  pump();
  present_if_due(now);
  update_title(now, false);
}

void WindowBackend::present(Clock::time_point now) {
  next_frame_ = now + kFramePeriod;
  if (renderer_ == nullptr || screen_ == nullptr) return;

  const bool hide_desktop = own_cursor_defined();
  if (hide_desktop != desktop_cursor_hidden_) {
    SDL_ShowCursor(hide_desktop ? SDL_DISABLE : SDL_ENABLE);
    desktop_cursor_hidden_ = hide_desktop;
  }
  const bool draw_ours = hide_desktop && driver_->hide_counter() == 0;
  ScreenPoint at{};
  if (draw_ours) {
    const PointerState p = map_pointer(mouse_x_, mouse_y_, 0);
    // Within the driver's ranges, as the driver would keep its cursor.
    at.x = std::clamp(p.x, driver_->min_x(), std::max(driver_->min_x(), driver_->max_x()));
    at.y = std::clamp(p.y, driver_->min_y(), std::max(driver_->min_y(), driver_->max_y()));
  }
  int out_w = 0;
  int out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);

  // An unchanged picture is not sent again: an idle window costs nothing.
  const bool same = !dirty_ && presented_.size() == screen_->pixel.size() &&
                    std::equal(presented_.begin(), presented_.end(), screen_->pixel.begin()) &&
                    draw_ours == presented_cursor_ &&
                    (!draw_ours || (at.x == presented_x_ && at.y == presented_y_ &&
                                    driver_->shape() == presented_shape_)) &&
                    out_w == presented_w_ && out_h == presented_h_;
  if (same) return;
  dirty_ = false;
  presented_.assign(screen_->pixel.begin(), screen_->pixel.end());
  presented_cursor_ = draw_ours;
  presented_x_ = at.x;
  presented_y_ = at.y;
  presented_w_ = out_w;
  presented_h_ = out_h;
  if (draw_ours) presented_shape_ = driver_->shape();

  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  auto* frame = static_cast<std::uint32_t*>(pixels);
  const int pitch_pixels = pitch / static_cast<int>(sizeof(std::uint32_t));
  screen_to_xrgb(*screen_, frame, pitch_pixels);
  if (draw_ours) {
    draw_cursor(*screen_, driver_->shape(), driver_->hot_x(), driver_->hot_y(), at.x, at.y, frame, pitch_pixels);
  }
  SDL_UnlockTexture(texture_);

  const ViewRect r = letterbox(out_w, out_h);
  const SDL_Rect dst{r.x, r.y, r.w, r.h};
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  SDL_RenderPresent(renderer_);
}

void WindowBackend::update_title(Clock::time_point now, bool force) {
  if (window_ == nullptr || !simulation()) return;
  if (!force && now < next_title_) return;
  next_title_ = now + kTitlePeriod;
  std::string title = simulation_title(tick_, pace_step_);
  if (title != shown_title_) {
    SDL_SetWindowTitle(window_, title.c_str());
    shown_title_ = std::move(title);
  }
}

// ---- waiting --------------------------------------------------------------

void WindowBackend::sleep_briefly(Clock::time_point now, Clock::time_point until) {
  const auto left = until - now;
  if (left <= Clock::duration::zero()) return;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
  if (ms >= 2) {
    // Wakes early for any event; the last millisecond or so is slept below
    // on a later round, so the wait ends close to `until`.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms - 1));
  } else {
    std::this_thread::sleep_for(left);
  }
}

void WindowBackend::wait_until(Clock::time_point until, bool stop_on_key) {
  while (window_ != nullptr) {
    Clock::time_point now = Clock::now();
    if (pump()) return;  // the pace changed: the caller starts afresh
    if (stop_on_key && has_key()) return;
    present_if_due(now);
    update_title(now, false);
    now = Clock::now();
    if (now >= until) return;
    sleep_briefly(now, std::min(until, next_frame_));
  }
}

// ---- keyboard -------------------------------------------------------------

bool WindowBackend::key_waiting() {
  if (window_ == nullptr) return !keys_.empty();
  last_poll_was_pointer_ = false;
  ++tick_;
  Clock::time_point now = Clock::now();
  if (now >= next_frame_) service(now);
  if (has_key()) return true;
  if (simulation()) {
    // Flat out: nothing more than the clock reading above.
    if (pace_step_ >= kFlatOutStep) return false;
    if (pace_step_ == kPausedStep) {
      // Paused: the tick waits for a key or a wheel step to a pace.
      while (window_ != nullptr && pace_step_ == kPausedStep && !has_key()) {
        wait_until(Clock::now() + kIdleSlice, true);
      }
      pacer_.restart();
      if (has_key() || pace_step_ == kPausedStep || pace_step_ >= kFlatOutStep) return has_key();
      now = Clock::now();
    }
  }
  const Clock::time_point until = pacer_.poll(now);
  if (until > now) wait_until(until, true);
  return has_key();
}

int WindowBackend::read_key() {
  last_poll_was_pointer_ = false;
  while (true) {
    if (!keys_.empty()) {
      const int code = keys_.front();
      keys_.pop_front();
      return code;
    }
    // A closed or closing window answers Escape, so every loop ends.
    if (closing_ || window_ == nullptr) return 27;
    wait_until(Clock::now() + kIdleSlice, true);
  }
}

// ---- mouse ----------------------------------------------------------------

PointerState WindowBackend::map_pointer(int window_x, int window_y, int buttons) const {
  PointerState p;
  p.buttons = buttons;
  if (window_ == nullptr || renderer_ == nullptr) return p;
  int win_w = 0;
  int win_h = 0;
  int out_w = 0;
  int out_h = 0;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const ScreenPoint s = window_to_screen(window_x, window_y, win_w, win_h, out_w, out_h);
  p.x = s.x;
  p.y = s.y;
  return p;
}

bool WindowBackend::mouse_present() {
  if (window_ != nullptr) {
    const Clock::time_point now = Clock::now();
    if (now >= next_frame_) service(now);
  }
  return true;
}

PointerState WindowBackend::pointer() {
  if (window_ == nullptr) return PointerState{};
  Clock::time_point now = Clock::now();
  if (last_poll_was_pointer_) {
    // Polled back to back, as while a press is followed: paced like a
    // dialog's loop, so that holding a button down does not spin a core.
    const Clock::time_point until = follow_pacer_.poll(now);
    if (until > now) wait_until(until, false);
    now = Clock::now();
  } else {
    follow_pacer_.restart();
  }
  last_poll_was_pointer_ = true;
  if (now >= next_frame_) service(now);

  int x = mouse_x_;
  int y = mouse_y_;
  const int latched = latched_buttons_ & ~buttons_;  // pressed and released unseen
  if (latched != 0) {
    x = latched_x_;
    y = latched_y_;
  }
  const int buttons = buttons_ | latched_buttons_;
  latched_buttons_ = 0;
  return map_pointer(x, y, buttons);
}

PointerState WindowBackend::last_left_release() {
  if (window_ != nullptr) {
    const Clock::time_point now = Clock::now();
    if (now >= next_frame_) service(now);
  }
  return release_;
}

}  // namespace quorblet
