// What the world reports as it runs: its arena laid out, a creature drawn, a
// population sample, the counts by strength. The callers own the rest: the
// graphics mode, the keyboard and what is printed. The window and the page
// fill it with the real screen; the batch runner with the same screen kept
// in memory, or with nothing at all.
#pragma once

#include <cstdint>

namespace quorblet {

struct _animal;

class Seam {
 public:
  virtual ~Seam() = default;

  // The fixed layout: background, arena and its frame, the two panels.
  virtual void PaintLayout(int x1, int y1, int x2, int y2) = 0;
  virtual void Draw(const _animal& a) = 0;
  // False for a seam that shows nothing: the turns then skip their drawing.
  virtual bool draws() const { return true; }
  // A population sample at tick: the creatures living (of a table of
  // capacity places) and their mean strength. The display decides where it
  // goes on the screen.
  virtual void Sampled(std::int32_t tick, std::int32_t population, double mean_strength, int capacity) = 0;
  // The living creatures' counts by strength, 20 bins of 0.5, in a table
  // of capacity places.
  virtual void Counted(const std::int16_t* Strength, int capacity) = 0;
};

// A world that runs unseen.
class NoSeam final : public Seam {
 public:
  void PaintLayout(int, int, int, int) override {}
  void Draw(const _animal&) override {}
  bool draws() const override { return false; }
  void Sampled(std::int32_t, std::int32_t, double, int) override {}
  void Counted(const std::int16_t*, int) override {}
};

}  // namespace quorblet
