// The males of the population table by place: 12-pixel cells over the arena,
// each an intrusive list of slots, so that a mating scan looks only at the
// males that can be within reach instead of the whole table. Kept up to date
// as males are seeded, born and move; nothing is allocated.
#pragma once

#include <array>
#include <cstdint>

namespace quorblet {

class MaleIndex {
 public:
  static constexpr int kCell = 12;
  static constexpr int kX0 = 192;  // the cells cover x from 192 and y from 96,
  static constexpr int kY0 = 96;   // well around every position a creature takes
  static constexpr int kCols = 22;
  static constexpr int kRows = 18;
  static constexpr int kMaxSlots = 700;

  MaleIndex() { clear(); }

  void clear() {
    head_.fill(-1);
    cell_.fill(-1);
  }

  // Enters slot at (x, y), or moves it there.
  void place(int slot, double x, double y) {
    const int c = CellOf(x, y);
    if (c == cell_[slot]) return;
    remove(slot);
    next_[slot] = head_[c];
    prev_[slot] = -1;
    if (head_[c] >= 0) prev_[head_[c]] = static_cast<std::int16_t>(slot);
    head_[c] = static_cast<std::int16_t>(slot);
    cell_[slot] = static_cast<std::int16_t>(c);
  }

  void remove(int slot) {
    const int c = cell_[slot];
    if (c < 0) return;
    if (prev_[slot] >= 0) next_[prev_[slot]] = next_[slot];
    else head_[c] = next_[slot];
    if (next_[slot] >= 0) prev_[next_[slot]] = prev_[slot];
    cell_[slot] = -1;
  }

  // Whether every point less than 12 pixels from (x, y) lies in the cells
  // around (x, y), so that visit_near sees every male within reach.
  static bool covers(double x, double y) {
    return x >= kX0 + kCell && x < kX0 + kCell * (kCols - 1) && y >= kY0 + kCell &&
           y < kY0 + kCell * (kRows - 1);
  }

  // Calls f(slot) for every male in the 3 x 3 cells around (x, y), in no
  // particular order. Needs covers(x, y).
  template <class F>
  void visit_near(double x, double y, F&& f) const {
    const int cx = Column(x);
    const int cy = Row(y);
    for (int row = cy - 1; row <= cy + 1; ++row) {
      for (int col = cx - 1; col <= cx + 1; ++col) {
        for (int s = head_[row * kCols + col]; s >= 0; s = next_[s]) f(s);
      }
    }
  }

 private:
  // Cells of whole pixels: two positions less than 12 apart truncate to
  // columns at most 12 apart, which lie in the same or neighbouring cells.
  static int Column(double x) { return Clamp((static_cast<int>(x) - kX0) / kCell, kCols); }
  static int Row(double y) { return Clamp((static_cast<int>(y) - kY0) / kCell, kRows); }
  static int CellOf(double x, double y) { return Row(y) * kCols + Column(x); }
  static int Clamp(int v, int n) { return v < 0 ? 0 : v >= n ? n - 1 : v; }

  std::array<std::int16_t, kCols * kRows> head_;
  std::array<std::int16_t, kMaxSlots> cell_;
  std::array<std::int16_t, kMaxSlots> next_{};
  std::array<std::int16_t, kMaxSlots> prev_{};

};

}  // namespace quorblet
