// The world's seam of a watched run: the display seam, with every drawing of
// a creature also kept in the draw log, so that a click can find what the eye
// sees there. A caller that knows no click can read a tick's log (a tick
// followed by another before the next click is looked at) may leave it
// unwritten for that tick. The run's samples are kept as the chart shows
// them, for a page that draws them again beside the screen.
#pragma once

#include <cstdint>
#include <vector>

#include "display/display_seam.h"
#include "explore/draw_log.h"
#include "run/samples.h"

namespace quorblet {

class WatchedSeam final : public Seam {
 public:
  explicit WatchedSeam(DisplaySeam& display) : display_(display) {}

  void PaintLayout(int x1, int y1, int x2, int y2) override {
    log_.Clear();
    samples_.clear();  // a run starts afresh
    ++starts_;
    display_.PaintLayout(x1, y1, x2, y2);
  }
  [[gnu::always_inline]] void Draw(const _animal& a) override {
    if (logging_) log_.Add(a);
    display_.Draw(a);
  }
  void Sampled(std::int32_t tick, std::int32_t population, double mean_strength, int capacity) override {
    samples_.push_back(PopulationSample{tick, population, mean_strength});
    display_.Sampled(tick, population, mean_strength, capacity);
  }
  void Counted(const std::int16_t* Strength, int capacity) override { display_.Counted(Strength, capacity); }

  DrawLog& log() { return log_; }
  // Every sample since the layout was painted (the run's start), in tick order.
  const std::vector<PopulationSample>& samples() const { return samples_; }
  // The runs started on this seam so far (each paints the layout once).
  std::int64_t starts() const { return starts_; }
  // Whether the drawings are kept in the log (they are unless told
  // otherwise); unkept, a tick leaves it empty.
  void set_logging(bool on) { logging_ = on; }
  bool logging() const { return logging_; }
  DisplaySeam& display() { return display_; }
  Machine& machine() { return display_.machine(); }

 private:
  DisplaySeam& display_;
  DrawLog log_;
  std::vector<PopulationSample> samples_;
  std::int64_t starts_ = 0;
  bool logging_ = true;
};

}  // namespace quorblet
