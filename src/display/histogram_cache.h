// The histogram redrawn nine ticks in ten, mostly with the counts it showed
// the tick before. A bar whose count is unchanged and whose pixels nothing
// else has touched since its last drawing would be drawn again exactly as it
// stands, so it is skipped; every other bar is drawn as Histogram draws it.
// Whoever draws on the screen between two histograms says where (Touched),
// or that it may have drawn anywhere (Forget).
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

#include "display/layout.h"

namespace quorblet {

class HistogramCache {
 public:
  HistogramCache() { Forget(); }

  // Leaves the screen and the fill setting as Histogram with these
  // arguments would.
  void Draw(Graphics& g, double x, double y, double w, double h, double xs, double ys, double xe, double ye,
            const std::int16_t* Values);

  // Something was drawn within the rectangle (corners included). Cheap when
  // it lies above the bars in its columns, as a creature's square does
  // unless a bar in its columns grows up into the arena.
  void Touched(int left, int top, int right, int bottom) {
    if (right < 0 || left > kLastColumn) return;  // off the screen: nothing drawn
    const int l = left < 0 ? 0 : left, r = right > kLastColumn ? kLastColumn : right;
    const int bl = l / kBlock, br = r / kBlock;
    if (br - bl > 1 || bottom >= std::min(reach_[bl], reach_[br])) {
      TouchedNearBars(left, top, right, bottom);
    }
  }

  // Anything on the screen may have changed: every bar is drawn next time.
  void Forget();

 private:
  static constexpr int kMaxBins = 32;
  static constexpr int kLastColumn = 639;
  static constexpr int kBlock = 16;  // columns; a creature's square spans one or two
  static constexpr int kBlocks = 40;
  void TouchedNearBars(int left, int top, int right, int bottom);
  // Takes the arguments of a Histogram call; false when bars must not be
  // skipped with them (bins too many, or bars sharing columns).
  bool Arrange(const std::array<double, 8>& args);

  std::array<double, 8> args_{};
  bool arranged_ = false;
  bool skipping_ = false;
  int first_ = 0;
  // Per bin since its last drawing: whether it still stands, its count, the
  // rectangle it covers.
  std::array<bool, kMaxBins> standing_{};
  std::array<int, kMaxBins> count_{};
  std::array<BarBox, kMaxBins> box_{};
  // Per block of 16 columns, a row at or above the top of every standing bar
  // with a column in it. Worked out after each histogram; a bar that stops
  // standing in between leaves it lower than need be, which only costs time.
  std::array<int, kBlocks> reach_{};
  void Reach();
};

}  // namespace quorblet
