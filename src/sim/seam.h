// What the world needs from the machine it runs on: the display routines and
// the console. The program fills it with the real screen; the batch runner
// with the same screen kept in memory, or with nothing at all.
#pragma once

#include <cstdint>

namespace quorblet {

struct _animal;
struct Outcome;

class Seam {
 public:
  virtual ~Seam() = default;

  // Enters graphics mode and builds the sprite cache. Returns false and
  // names the place in *place when memory for a sprite runs out.
  virtual bool GraphicsInit(const char** place) = 0;
  // The fixed layout: background, arena and its frame, the two panels.
  virtual void PaintLayout(int x1, int y1, int x2, int y2) = 0;
  virtual void Draw(const _animal& a) = 0;
  // False for a seam that shows nothing: the turns then skip their drawing.
  virtual bool draws() const { return true; }
  virtual void Chart(double x, double y, double w, double h, double xs, double ys, double xe,
                     double ye, double xv, double yv, int color) = 0;
  virtual void Histogram(double x, double y, double w, double h, double xs, double ys, double xe,
                         double ye, const std::int16_t* Values) = 0;

  virtual bool kbhit() = 0;
  virtual int getch() = 0;
  virtual void restorecrtmode() = 0;
};

// A machine with no screen and no keyboard: the world runs unseen.
class NoSeam final : public Seam {
 public:
  bool GraphicsInit(const char**) override { return true; }
  void PaintLayout(int, int, int, int) override {}
  void Draw(const _animal&) override {}
  bool draws() const override { return false; }
  void Chart(double, double, double, double, double, double, double, double, double, double,
             int) override {}
  void Histogram(double, double, double, double, double, double, double, double,
                 const std::int16_t*) override {}
  bool kbhit() override { return false; }
  int getch() override { return 27; }
  void restorecrtmode() override {}
};

}  // namespace quorblet
