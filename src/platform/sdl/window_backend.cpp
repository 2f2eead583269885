// The window backend's SDL glue: opening and closing the window, taking its
// events, presenting frames from the program's polls, and pacing the polls.
#include "platform/sdl/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <thread>

#include "output/interrupt.h"
#include "platform/cursor_overlay.h"
#include "platform/damage.h"
#include "platform/mouse_driver.h"
#include "platform/sdl/key_map.h"
#include "platform/sdl/viewport.h"
#include "platform/sdl/x11_guard.h"
#include "words/quote.h"

namespace quorblet {

namespace {

using Clock = std::chrono::steady_clock;

constexpr Clock::duration kFramePeriod =
    std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(1'000'000'000LL / kFrameRate));
// Flat out, a frame may cost at most 1/kFlatOutShare of the time.
constexpr int kFlatOutShare = 20;
// The title is set at most four times a second.
constexpr Clock::duration kTitlePeriod = std::chrono::milliseconds(250);
// How long one sleep of a blocked read or a pause lasts at most before it
// looks around again (it wakes at once for an event anyway).
constexpr Clock::duration kIdleSlice = std::chrono::milliseconds(100);

constexpr const char* kPlainTitle = "QUORBLET";

int button_bit(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

WindowBackend::WindowBackend(WindowOptions options)
    : options_(options),
      pace_(std::clamp(options.pace_step, kPausedStep, kFlatOutStep)),
      follow_pacer_(kDialogPollRate),
      frame_(std::make_unique<Screen>()),
      presented_(std::make_unique<Screen>()) {
  options_.pace_step = pace_.step();
  if (simulation()) {
    if (pace_.rate() > 0) pacer_.set_rate(pace_.rate());
  } else {
    pacer_.set_rate(kDialogPollRate);
  }
}

WindowBackend::~WindowBackend() { close_window(); }

bool WindowBackend::fail(const char* what, std::string* why) {
  const char* cause = SDL_GetError();
  why_ = cause != nullptr && *cause != '\0' ? cause : what;
  if (why != nullptr) *why = why_;
  close_window();
  return false;
}

void WindowBackend::enter_graphics(const Screen& screen) {
  screen_ = &screen;
  tick_ = 0;
  closing_ = false;
  buttons_.forget_presses();
  pointer_polled_ = false;
  if (window_ != nullptr && shown_) {  // graphics entered again while the window is up
    dirty_ = true;
    return;
  }
  if (window_ == nullptr && !open(nullptr)) return;  // every poll answers Escape
  shown_ = true;
  const Clock::time_point now = Clock::now();
  pacer_.restart();
  follow_pacer_.restart();
  dirty_ = true;
  present(now);
  update_title(now, true);
}

bool WindowBackend::open_or_say(const char* program) {
  std::string why;
  if (open(&why)) return true;
  std::fprintf(stderr, "%s: cannot open a window: %s\n", program, Printable(why).c_str());
  return false;
}

bool WindowBackend::open(std::string* why) {
  if (window_ != nullptr) return true;
  why_.clear();

  // A click that brings the window to the front is still a click.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Without a display SDL would quietly fall back to drawing nowhere (its
  // offscreen driver), and the program would wait for keys no one can type.
  // Unless such a driver is asked for by name, no display is a failure.
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  const bool asked = requested != nullptr && *requested != '\0';
  const auto unset = [](const char* name) {
    const char* v = SDL_getenv(name);
    return v == nullptr || *v == '\0';
  };
  if (!asked && unset("DISPLAY") && unset("WAYLAND_DISPLAY")) {
    SDL_ClearError();
    return fail("no display to open (DISPLAY is not set)", why);
  }
  if (!asked && unset("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");  // no fallbacks
  GuardX11Errors();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (!asked && unset("WAYLAND_DISPLAY")) {
      const std::string cause = std::string("cannot reach the X display ") + SDL_getenv("DISPLAY");
      SDL_ClearError();
      return fail(cause.c_str(), why);
    }
    return fail("SDL video did not start", why);
  }
  video_up_ = true;
  const char* chosen = SDL_GetCurrentVideoDriver();
  if (!asked && chosen != nullptr && (std::strcmp(chosen, "offscreen") == 0 || std::strcmp(chosen, "dummy") == 0)) {
    SDL_ClearError();
    return fail("no display to open", why);
  }
  // Frames go out as the changed rectangles of the window's own pixels. On
  // X11 the window's shared-memory image puts those on the screen cheaply,
  // GPU or not; SDL would otherwise route the window's pixels through an
  // OpenGL texture, a whole-window upload a frame, which without a GPU is
  // milliseconds of software rendering. (An environment setting of
  // SDL_FRAMEBUFFER_ACCELERATION still decides, if there is one.) Nothing
  // waits for the display's refresh: the program's polls pace the frames.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "x11") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }

  SDL_Rect usable{0, 0, kScreenWidth + kDecorationWidth, kScreenHeight + kDecorationHeight};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
    usable = SDL_Rect{0, 0, kScreenWidth + kDecorationWidth, kScreenHeight + kDecorationHeight};
  }
  scale_ = initial_scale(usable.w, usable.h);
  window_ = SDL_CreateWindow(kPlainTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * scale_,
                             kScreenHeight * scale_, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) return fail("no window", why);
  if (SDL_GetWindowSurface(window_) == nullptr) return fail("no window surface", why);
  GuardX11Window(window_);
  SDL_StartTextInput();
  SDL_ShowCursor(SDL_ENABLE);
  desktop_cursor_hidden_ = false;
  SDL_GetMouseState(&mouse_x_, &mouse_y_);
  buttons_.lift_all();

  shown_title_ = kPlainTitle;
  return true;
}

void WindowBackend::close_window() {
  if (X11WindowLost()) {
    // The desktop destroyed the window: SDL's own tear-down would still send
    // requests to it, after putting Xlib's exiting error handler back. The
    // connection is left as it stands and goes with the process.
    staging_ = nullptr;
    window_ = nullptr;
    surface_ = nullptr;
    video_up_ = false;
    return;
  }
  if (staging_ != nullptr) SDL_FreeSurface(staging_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  staging_ = nullptr;
  window_ = nullptr;
  surface_ = nullptr;
  if (video_up_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    video_up_ = false;
  }
}

void WindowBackend::leave_graphics() {
  close_window();
  shown_ = false;
  screen_ = nullptr;
}

std::string WindowBackend::title() const {
  if (window_ == nullptr) return {};
  return SDL_GetWindowTitle(window_);
}

std::uint32_t WindowBackend::window_id() const { return window_ != nullptr ? SDL_GetWindowID(window_) : 0; }

// ---- events ---------------------------------------------------------------

bool WindowBackend::pump() {
  const Pace before = pace_.pace();
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) handle(event);
  if (X11WindowLost()) closing_ = true;  // destroyed by the desktop: a close too
  if (Interrupted()) closing_ = true;    // Ctrl-C or SIGTERM: a close as well
  return !(pace_.pace() == before);
}

void WindowBackend::handle(const SDL_Event& event) {
  if (is_close_request(event)) {
    closing_ = true;
    return;
  }
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_TEXTINPUT:
      append_key_codes(event, keys_);
      break;
    case SDL_MOUSEMOTION:
      mouse_x_ = event.motion.x;
      mouse_y_ = event.motion.y;
      break;
    case SDL_MOUSEBUTTONDOWN: {
      const int bit = button_bit(event.button.button);
      mouse_x_ = event.button.x;
      mouse_y_ = event.button.y;
      buttons_.press(bit, mouse_x_, mouse_y_);
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      const int bit = button_bit(event.button.button);
      mouse_x_ = event.button.x;
      mouse_y_ = event.button.y;
      buttons_.release(bit);
      if (bit == 1) release_ = map_pointer(mouse_x_, mouse_y_, buttons_.held());
      break;
    }
    case SDL_MOUSEWHEEL:
      if (simulation() && end_.empty() && event.wheel.y != 0) {
        int clicks = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) clicks = -clicks;
        if (pace_.wheel(clicks)) pace_changed();
      }
      break;
    case SDL_WINDOWEVENT:
      // Anything that may have spoilt or resized the picture: draw it again.
      dirty_ = true;
      break;
    default:
      break;
  }
}

void WindowBackend::pace_changed() {
  if (pace_.rate() > 0 && simulation()) pacer_.set_rate(pace_.rate());
  pacer_.restart();
}

// ---- the run's controls -----------------------------------------------------

Pace WindowBackend::pace() const { return pace_.pace(); }

void WindowBackend::set_pace(Pace pace) {
  if (pace_.set(pace)) pace_changed();
  if (window_ != nullptr) update_title(Clock::now(), true);
}

void WindowBackend::show_run(std::uint64_t seed, std::int32_t tick) {
  run_shown_ = true;
  seed_ = seed;
  world_tick_ = tick;
}

void WindowBackend::show_end(const std::string& end) {
  end_ = end;
  // Paused: a key poll waits for a key, a press or a close.
  if (pace_.set_step(kPausedStep)) pace_changed();
  if (window_ != nullptr) update_title(Clock::now(), true);
}

void WindowBackend::set_dialog_open(bool open) {
  if (open == !simulation()) return;
  options_.mode = open ? PaceMode::dialog : PaceMode::simulation;
  pacer_.set_rate(open ? kDialogPollRate : std::max(pace_.rate(), 1));
  pacer_.restart();
  if (window_ != nullptr) update_title(Clock::now(), true);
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
  if (window_ == nullptr || screen_ == nullptr) return;
  present_frame();
  if (simulation() && pace_.flat_out()) {
    // Flat out, showing the run may take at most a twentieth of its time: a
    // display that is slow to take a frame (no GPU, a remote or virtual X
    // server) gets fewer frames, the simulation keeps its speed.
    const Clock::duration spent = Clock::now() - now;
    next_frame_ = std::max(next_frame_, now + spent * kFlatOutShare);
  }
}

void WindowBackend::present_frame() {
  const bool hide_desktop = own_cursor_defined();
  if (hide_desktop != desktop_cursor_hidden_) {
    SDL_ShowCursor(hide_desktop ? SDL_DISABLE : SDL_ENABLE);
    desktop_cursor_hidden_ = hide_desktop;
  }
  *frame_ = *screen_;
  if (hide_desktop && driver_->hide_counter() == 0) {
    const PointerState p = map_pointer(mouse_x_, mouse_y_, 0);
    // Within the driver's ranges, as the driver would keep its cursor.
    const int x = std::clamp(p.x, driver_->min_x(), std::max(driver_->min_x(), driver_->max_x()));
    const int y = std::clamp(p.y, driver_->min_y(), std::max(driver_->min_y(), driver_->max_y()));
    draw_cursor(*frame_, driver_->shape(), driver_->hot_x(), driver_->hot_y(), x, y);
  }

  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;  // none just now (minimised, say): the next frame tries again
  const bool full = dirty_ || surface != surface_ || surface->w != surface_w_ || surface->h != surface_h_;
  if (full) {
    surface_ = surface;
    surface_w_ = surface->w;
    surface_h_ = surface->h;
    scaler_ = FrameScaler(letterbox(surface->w, surface->h));
    for (int i = 0; i < 16; ++i) {
      const Rgb c = kVgaPalette[i];
      const Uint32 mapped = SDL_MapRGB(surface->format, c.r, c.g, c.b);
      palette32_[i] = mapped;
      palette16_[i] = static_cast<std::uint16_t>(mapped);
    }
  }
  const std::vector<ScreenRegion> regions =
      full ? std::vector<ScreenRegion>{ScreenRegion{}} : changed_regions(*frame_, *presented_);
  if (regions.empty()) return;  // an unchanged frame costs nothing
  if (!draw_regions(surface, regions, full)) return;
  if (full) {
    SDL_UpdateWindowSurface(window_);
  } else {
    std::vector<SDL_Rect> rects;
    rects.reserve(regions.size());
    for (const ScreenRegion& region : regions) {
      const ViewRect r = scaler_.output_of(region);
      if (r.w > 0 && r.h > 0) rects.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
    }
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  }
  std::swap(frame_, presented_);
  dirty_ = false;
}

bool WindowBackend::draw_regions(SDL_Surface* surface, const std::vector<ScreenRegion>& regions, bool full) {
  const int bytes = surface->format->BytesPerPixel;
  if (bytes != 4 && bytes != 2) {
    // Any other format: the frame at its own size in 32 bits, then SDL's
    // scaling blit (whole frames; such displays are rare).
    if (staging_ == nullptr) {
      staging_ = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_RGB888);
      if (staging_ == nullptr) return false;
    }
    std::array<std::uint32_t, 16> xrgb{};
    for (int i = 0; i < 16; ++i) {
      const Rgb c = kVgaPalette[i];
      xrgb[i] = SDL_MapRGB(staging_->format, c.r, c.g, c.b);
    }
    if (SDL_LockSurface(staging_) != 0) return false;
    FrameScaler{}.draw(*frame_, xrgb, ScreenRegion{}, static_cast<std::uint32_t*>(staging_->pixels),
                       staging_->pitch / 4);
    SDL_UnlockSurface(staging_);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    const ViewRect r = scaler_.rect();
    SDL_Rect dst{r.x, r.y, r.w, r.h};
    SDL_BlitScaled(staging_, nullptr, surface, &dst);
    dirty_ = true;  // drawn whole every time
    return true;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  if (full) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));  // the bars
  for (const ScreenRegion& region : regions) {
    if (bytes == 4) {
      scaler_.draw(*frame_, palette32_, region, static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4);
    } else {
      scaler_.draw(*frame_, palette16_, region, static_cast<std::uint16_t*>(surface->pixels), surface->pitch / 2);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

void WindowBackend::update_title(Clock::time_point now, bool force) {
  if (window_ == nullptr || (!simulation() && !run_shown_)) return;
  if (!force && now < next_title_) return;
  next_title_ = now + kTitlePeriod;
  // A run in a dialog stands still, whatever its pace.
  const bool c = custom_world_;
  std::string title = !end_.empty()   ? end_title(seed_, end_, c)
                      : !run_shown_   ? simulation_title(tick_, pace_.step())
                      : !simulation() ? run_title(seed_, world_tick_, pace_label(kPausedStep), c, died_out_)
                                      : run_title(seed_, world_tick_, pace_.label(), c, died_out_);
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

void WindowBackend::wait_until(Clock::time_point until, bool stop_on_key, bool stop_on_press) {
  while (window_ != nullptr) {
    Clock::time_point now = Clock::now();
    if (pump()) return;  // the pace changed: the caller starts afresh
    if (stop_on_key && has_key()) return;
    if (stop_on_press && press_waiting()) return;
    present_if_due(now);
    update_title(now, false);
    now = Clock::now();
    if (now >= until) return;
    sleep_briefly(now, std::min(until, next_frame_));
  }
}

// ---- keyboard -------------------------------------------------------------

bool WindowBackend::key_waiting() {
  // Without a window nothing could ever be typed: read_key answers Escape,
  // and so that a loop polling for a key ends, that Escape is waiting.
  if (window_ == nullptr) return true;
  last_poll_was_pointer_ = false;
  ++tick_;
  Clock::time_point now = Clock::now();
  if (now >= next_frame_) service(now);
  if (has_key()) return true;
  if (simulation()) {
    // Flat out: nothing more than the clock reading above.
    if (pace_.flat_out()) return false;
    if (pace_.paused()) {
      // Paused: the tick waits for a key, a press or a wheel step to a pace.
      while (window_ != nullptr && pace_.paused() && !has_key() && !press_waiting()) {
        wait_until(Clock::now() + kIdleSlice, true, true);
      }
      pacer_.restart();
      if (has_key() || pace_.paused() || pace_.flat_out()) return has_key();
      now = Clock::now();
    }
  }
  const Clock::time_point until = pacer_.poll(now);
  if (until > now) wait_until(until, true, true);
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
    if (closing_ || window_ == nullptr) return kEscapeKey;
    wait_until(Clock::now() + kIdleSlice, true);
  }
}

// ---- mouse ----------------------------------------------------------------

PointerState WindowBackend::map_pointer(int window_x, int window_y, int buttons) const {
  PointerState p;
  p.buttons = buttons;
  if (window_ == nullptr) return p;
  int win_w = 0;
  int win_h = 0;
  int out_w = 0;
  int out_h = 0;
  SDL_GetWindowSize(window_, &win_w, &win_h);
  SDL_GetWindowSizeInPixels(window_, &out_w, &out_h);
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
  pointer_polled_ = true;
  if (now >= next_frame_) service(now);

  const PointerState p = buttons_.poll(mouse_x_, mouse_y_);
  return map_pointer(p.x, p.y, p.buttons);
}

PointerState WindowBackend::last_left_release() {
  if (window_ != nullptr) {
    const Clock::time_point now = Clock::now();
    if (now >= next_frame_) service(now);
  }
  return release_;
}

}  // namespace quorblet
