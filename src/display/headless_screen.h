// A drawn run's screen with no window: the display seam on a machine of its
// own whose screen stays in memory (the batch runner's screenshots and
// recordings, a drawn sweep, Python's drawn world).
#pragma once

#include <memory>

#include "display/display_seam.h"
#include "platform/headless_backend.h"
#include "platform/machine.h"
#include "sim/seam.h"

namespace quorblet {

class HeadlessScreen final : public Seam {
 public:
  // Written out rather than defaulted: make_unique's value-initialisation
  // of a class with a defaulted constructor zeroes the whole object first,
  // a pass over the screen and the sprite cache that their own initialisers
  // then make again.
  HeadlessScreen() {}
  HeadlessScreen(const HeadlessScreen&) = delete;
  HeadlessScreen& operator=(const HeadlessScreen&) = delete;

  // Enters graphics mode and builds the sprite cache; false with *place
  // named when memory for a sprite ran out.
  bool Open(const char** place) { return seam_.GraphicsInit(place); }
  // A screen made and opened; null with *place named when memory ran out.
  static std::unique_ptr<Seam> Opened(const char** place);

  void PaintLayout(int x1, int y1, int x2, int y2) override { seam_.PaintLayout(x1, y1, x2, y2); }
  void Draw(const _animal& a) override { seam_.Draw(a); }
  void Sampled(std::int32_t tick, std::int32_t population, double mean_strength, int capacity) override {
    seam_.Sampled(tick, population, mean_strength, capacity);
  }
  void Counted(const std::int16_t* Strength, int capacity) override { seam_.Counted(Strength, capacity); }

  const Screen& screen() const { return machine_.gfx.screen(); }
  // The display seam behind this one, for a runner to report to directly:
  // a drawn creature is then one call, not this one's and the display's.
  Seam& display() { return seam_; }

 private:
  HeadlessBackend backend_;
  Machine machine_{backend_};
  DisplaySeam seam_{machine_};
};

}  // namespace quorblet
