// Skipping the histogram bars that would be drawn again as they stand.
#include "display/histogram_cache.h"

#include <algorithm>

namespace quorblet {

void HistogramCache::Forget() {
  standing_.fill(false);
  reach_.fill(INT_MAX);
}

void HistogramCache::Reach() {
  reach_.fill(INT_MAX);
  for (int k = 0; k < kMaxBins; ++k) {
    if (!standing_[k]) continue;
    const BarBox& b = box_[k];
    if (b.right < 0 || b.left > kLastColumn) continue;
    const int first = std::max(b.left, 0) / kBlock, last = std::min(b.right, kLastColumn) / kBlock;
    for (int block = first; block <= last; ++block) reach_[block] = std::min(reach_[block], b.top);
  }
}

bool HistogramCache::Arrange(const std::array<double, 8>& args) {
  args_ = args;
  arranged_ = true;
  Forget();
  const auto [x, y, w, h, xs, ys, xe, ye] = args;
  first_ = static_cast<int>(xs);
  // Bars are independent only when no two share a column: a bar's columns
  // do not depend on its count, so count 0 shows them.
  std::array<BarBox, kMaxBins> spans;
  int n = 0;
  for (int i = first_; i < xe; i++) {
    if (n == kMaxBins) return false;
    spans[n++] = HistogramBarBox(x, y, w, h, xs, ys, xe, ye, i, 0);
  }
  for (int a = 0; a < n; ++a) {
    for (int b = a + 1; b < n; ++b) {
      if (spans[a].left <= spans[b].right && spans[b].left <= spans[a].right) return false;
    }
  }
  return true;
}

void HistogramCache::Draw(Graphics& g, double x, double y, double w, double h, double xs, double ys, double xe,
                          double ye, const std::int16_t* Values) {
  const std::array<double, 8> args{x, y, w, h, xs, ys, xe, ye};
  if (!arranged_ || args != args_) skipping_ = Arrange(args);
  if (!skipping_) {
    Histogram(g, x, y, w, h, xs, ys, xe, ye, Values);
    return;
  }
  bool drew_any = false, changed = false;
  for (int i = first_; i < xe; i++) {
    const int k = i - first_;
    const int v = Values[i];
    drew_any = true;
    if (standing_[k] && count_[k] == v) continue;
    HistogramBar(g, x, y, w, h, xs, ys, xe, ye, i, v);
    standing_[k] = true;
    count_[k] = v;
    box_[k] = HistogramBarBox(x, y, w, h, xs, ys, xe, ye, i, v);
    changed = true;
  }
  if (changed) Reach();
  // The fill setting the last bar's light green leaves, drawn or skipped.
  if (drew_any) g.setfillstyle(SOLID_FILL, 10);
}

void HistogramCache::TouchedNearBars(int left, int top, int right, int bottom) {
  for (int k = 0; k < kMaxBins; ++k) {
    const BarBox& b = box_[k];
    if (left <= b.right && b.left <= right && top <= b.bottom && b.top <= bottom) {
      standing_[k] = false;
    }
  }
}

}  // namespace quorblet
