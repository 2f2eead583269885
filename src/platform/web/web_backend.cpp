// The web backend: the page's events into the console and mouse layers,
// frames drawn by what changed, the pace's share of each frame, and a
// dialog's polls in batches of a frame.
#include "platform/web/web_backend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

#include "platform/cursor_overlay.h"
#include "platform/damage.h"
#include "platform/mouse_driver.h"
#include "platform/pace.h"

namespace quorblet {

namespace {

// Flat out (and at a rate), the world's ticks take at most this share of a
// frame; the rest is the page's, to show the frame.
constexpr double kTickShare = 0.9;
// The longest a frame is taken to be, whatever the spacing of the browser's
// frames (the first frames of a page come slowly).
constexpr double kLongestFrameMs = 1000.0 / 60;
constexpr double kShortestFrameMs = 1000.0 / 240;
// A rate that falls further behind than this is not hurried to catch up:
// its schedule starts afresh, as the window's does.
constexpr double kMaxLagMs = 100;

// The sixteen colours as RGBA: each one's four bytes, and each channel's
// sixteen bytes.
struct RgbaPalette {
  std::array<std::uint32_t, 16> pixel{};
  std::uint8_t channel[4][16] = {};
};

RgbaPalette MakeRgbaPalette() {
  RgbaPalette p;
  for (int i = 0; i < 16; ++i) {
    const Rgb c = kVgaPalette[i];
    const std::uint8_t bytes[4] = {c.r, c.g, c.b, 255};
    std::memcpy(&p.pixel[i], bytes, 4);
    for (int k = 0; k < 4; ++k) p.channel[k][i] = bytes[k];
  }
  return p;
}

// The n pixels of src (colours 0 to 15) as RGBA bytes into dst.
void ToRgba(const RgbaPalette& palette, const std::uint8_t* src, std::uint8_t* dst, int n) {
  int x = 0;
#if defined(__wasm_simd128__)
  // Sixteen pixels at a time: each channel is looked up in its sixteen
  // bytes, then the four channels are interleaved.
  const v128_t red = wasm_v128_load(palette.channel[0]), green = wasm_v128_load(palette.channel[1]);
  const v128_t blue = wasm_v128_load(palette.channel[2]), alpha = wasm_v128_load(palette.channel[3]);
  const v128_t low4 = wasm_i8x16_splat(15);
  for (; x + 16 <= n; x += 16) {
    const v128_t i = wasm_v128_and(wasm_v128_load(src + x), low4);
    const v128_t r = wasm_i8x16_swizzle(red, i), g = wasm_i8x16_swizzle(green, i);
    const v128_t b = wasm_i8x16_swizzle(blue, i), a = wasm_i8x16_swizzle(alpha, i);
    const v128_t rg_low = wasm_i8x16_shuffle(r, g, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    const v128_t rg_high = wasm_i8x16_shuffle(r, g, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    const v128_t ba_low = wasm_i8x16_shuffle(b, a, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    const v128_t ba_high = wasm_i8x16_shuffle(b, a, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    std::uint8_t* d = dst + 4 * x;
    wasm_v128_store(d, wasm_i16x8_shuffle(rg_low, ba_low, 0, 8, 1, 9, 2, 10, 3, 11));
    wasm_v128_store(d + 16, wasm_i16x8_shuffle(rg_low, ba_low, 4, 12, 5, 13, 6, 14, 7, 15));
    wasm_v128_store(d + 32, wasm_i16x8_shuffle(rg_high, ba_high, 0, 8, 1, 9, 2, 10, 3, 11));
    wasm_v128_store(d + 48, wasm_i16x8_shuffle(rg_high, ba_high, 4, 12, 5, 13, 6, 14, 7, 15));
  }
#endif
  for (; x < n; ++x) std::memcpy(dst + 4 * x, &palette.pixel[src[x] & 15], 4);
}

}  // namespace

WebBackend::WebBackend(Page& page)
    : page_(page),
      pace_(kDefaultPaceStep),
      frame_(std::make_unique<Screen>()),
      presented_(std::make_unique<Screen>()),
      rgba_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4, 0) {}

WebBackend::~WebBackend() = default;

void WebBackend::enter_graphics(const Screen& screen) {
  screen_ = &screen;
  full_ = true;
  buttons_.forget_presses();
}

void WebBackend::leave_graphics() {
  // The last screen stays on the canvas, without the cursor.
  over_canvas_ = false;
  buttons_.lift_all();
  present();
  screen_ = nullptr;
}

// ---- the page's events -----------------------------------------------------

bool WebBackend::key(std::string_view name, KeyModifiers mods) {
  if (name == "Tab" && !dialog_open_) return false;
  const KeyCodes k = CodesForPageKey(name, mods);
  for (int i = 0; i < k.count; ++i) keys_.push_back(k.code[i]);
  if (k.count > 0) woken_ = true;
  return true;
}

void WebBackend::pointer_moved(int x, int y, bool over_canvas) {
  mouse_x_ = std::clamp(x, 0, kScreenWidth - 1);
  mouse_y_ = std::clamp(y, 0, kScreenHeight - 1);
  over_canvas_ = over_canvas;
  woken_ = true;
}

void WebBackend::button(int bit, bool down, int x, int y) {
  pointer_moved(x, y, true);
  if (down) {
    buttons_.press(bit, mouse_x_, mouse_y_);
  } else {
    buttons_.release(bit);
    if (bit == 1) release_ = PointerState{mouse_x_, mouse_y_, buttons_.held()};
  }
}

void WebBackend::wheel(int clicks) {
  woken_ = true;
  if (dialog_open_ || clicks == 0) return;
  if (pace_.wheel(clicks)) schedule_started_ = false;
}

// ---- the console and the mouse ----------------------------------------------

bool WebBackend::key_waiting() {
  if (dialog_open_) {
    last_poll_was_pointer_ = false;
    dialog_poll();
  }
  return !keys_.empty();
}

int WebBackend::read_key() {
  last_poll_was_pointer_ = false;
  while (keys_.empty()) yield_frame();
  const int code = keys_.front();
  keys_.pop_front();
  return code;
}

PointerState WebBackend::pointer() {
  // Polled back to back, as while a press is followed: each poll counts as
  // one of the dialog's.
  if (dialog_open_ && last_poll_was_pointer_) dialog_poll();
  last_poll_was_pointer_ = true;
  return buttons_.poll(mouse_x_, mouse_y_);
}

void WebBackend::dialog_poll() {
  const int batch = std::max(1, static_cast<int>(kDialogPollRate * frame_interval_ms_ / 1000.0));
  if (++dialog_polls_ >= batch) yield_frame();
}

void WebBackend::yield_frame() {
  dialog_polls_ = 0;
  present();
  page_.next_frame();
}

// ---- the run's controls -------------------------------------------------------

Pace WebBackend::pace() const { return pace_.pace(); }

void WebBackend::set_pace(Pace pace) {
  if (pace_.set(pace)) schedule_started_ = false;
}

void WebBackend::show_run(std::uint64_t seed, std::int32_t tick) {
  run_shown_ = true;
  seed_ = seed;
  world_tick_ = tick;
}

void WebBackend::set_dialog_open(bool open) {
  dialog_open_ = open;
  dialog_polls_ = 0;
  schedule_started_ = false;  // the time in a dialog is not made up for
}

void WebBackend::set_end(const std::string& end_line) { end_ = end_line; }

std::string WebBackend::title() const {
  if (!run_shown_) return "QUORBLET";
  const std::string pace = !end_.empty() ? end_ : dialog_open_ ? pace_label(kPausedStep) : pace_.label();
  return run_title(seed_, world_tick_, pace, custom_world_, died_out_);
}

// ---- the frame clock --------------------------------------------------------

FrameBudget WebBackend::begin_frame() {
  woken_ = false;
  const double now = page_.now_ms();
  if (last_frame_ms_ > 0) {
    // The spacing of the frames, averaged over the last few; a frame that
    // came late (a dialog, a busy browser) counts as at most a 60th of a second.
    const double gap = std::clamp(now - last_frame_ms_, kShortestFrameMs, kLongestFrameMs);
    frame_interval_ms_ += (gap - frame_interval_ms_) * 0.1;
  }
  last_frame_ms_ = now;
  FrameBudget budget;
  budget.deadline_ms = now + kTickShare * frame_interval_ms_;
  if (pace_.paused()) return budget;
  if (pace_.flat_out()) {
    budget.ticks = std::numeric_limits<std::int64_t>::max();
    return budget;
  }
  const double per_ms = pace_.rate() / 1000.0;
  std::int64_t done = world_tick_ - schedule_tick_;
  double due = (now - schedule_start_ms_) * per_ms;
  if (!schedule_started_ || done < 0 || due - static_cast<double>(done) > kMaxLagMs * per_ms + 1) {
    // Afresh: this frame has a frame's share of ticks.
    schedule_started_ = true;
    schedule_start_ms_ = now - frame_interval_ms_;
    schedule_tick_ = world_tick_;
    done = 0;
    due = frame_interval_ms_ * per_ms;
  }
  budget.ticks = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::floor(due)) - done);
  return budget;
}

void WebBackend::present() {
  if (screen_ != nullptr) {
    *frame_ = *screen_;
    const bool cursor = driver_ != nullptr && driver_->shape_defined() && driver_->hide_counter() == 0 &&
                        (over_canvas_ || buttons_.held() != 0);
    if (cursor) {
      // Within the driver's ranges, as the driver would keep its cursor.
      const int x = std::clamp(mouse_x_, driver_->min_x(), std::max(driver_->min_x(), driver_->max_x()));
      const int y = std::clamp(mouse_y_, driver_->min_y(), std::max(driver_->min_y(), driver_->max_y()));
      draw_cursor(*frame_, driver_->shape(), driver_->hot_x(), driver_->hot_y(), x, y);
    }
    static const RgbaPalette kRgba = MakeRgbaPalette();
    const std::vector<ScreenRegion> regions =
        full_ ? std::vector<ScreenRegion>{ScreenRegion{}} : changed_regions(*frame_, *presented_);
    // The picture keeps the frame shown: the changed regions are converted,
    // and the rectangle around them all goes to the page in one call (a
    // frame of a run flat out changes most of the screen, band by band).
    ScreenRegion around{kScreenWidth, kScreenHeight, -1, -1};
    for (const ScreenRegion& r : regions) {
      for (int y = r.top; y <= r.bottom; ++y) {
        ToRgba(kRgba, frame_->row(y) + r.left, &rgba_[(static_cast<std::size_t>(y) * kScreenWidth + r.left) * 4],
               r.right - r.left + 1);
      }
      around = ScreenRegion{std::min(around.left, r.left), std::min(around.top, r.top), std::max(around.right, r.right),
                            std::max(around.bottom, r.bottom)};
    }
    if (!regions.empty()) {
      page_.put(rgba_.data(), around.left, around.top, around.right - around.left + 1, around.bottom - around.top + 1);
    }
    std::swap(frame_, presented_);
    full_ = false;
  }
  std::string now = title();
  if (now != shown_title_) {
    page_.set_title(now);
    shown_title_ = std::move(now);
  }
}

}  // namespace quorblet
