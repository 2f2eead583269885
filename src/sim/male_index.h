// The males of the population table by place: 24-pixel cells over the arena,
// each an intrusive list of slots, so that a mating scan looks only at the
// males that can be within reach instead of the whole table. Every slot's
// position is kept here as well, next to its list links, so that a scan
// reads one small entry per male it passes instead of the male's record.
// Kept up to date as creatures are seeded, born and move; nothing is
// allocated.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

namespace quorblet {

class MaleIndex {
 public:
  static constexpr int kCell = 24;
  static constexpr int kX0 = 168;  // the cells cover x from 168 and y from 72,
  static constexpr int kY0 = 72;   // well around every position a creature takes
  static constexpr int kCols = 12;
  static constexpr int kRows = 11;
  static constexpr int kMaxSlots = 700;

  // One slot: its position as the rules left it, the bounds of the cell it
  // is filed under (unbounded while it is not filed: females), its links.
  // A scan reads the position and the next link: they come first, so that
  // most entries give both from one cache line.
  struct Entry {
    double x = 0.0;
    double y = 0.0;
    std::int16_t next = -1;
    std::int16_t prev = -1;
    std::int16_t cell = -1;
    double left = -kInf, right = kInf, top = -kInf, bottom = kInf;
  };

  MaleIndex() { clear(); }

  void clear() {
    head_.fill(-1);
    entry_.fill(Entry{});
  }

  // A turn's move of any creature: keeps its position and re-files a male
  // that left its cell. A female's cell is unbounded, so the one jump here
  // asks only "did a male leave its cell", which is rarely so; the sex of
  // the creature (even odds along the table) is never tested.
  void follow(int slot, double x, double y) {
    Entry& e = entry_[slot];
    e.x = x;
    e.y = y;
    if ((x < e.left) | (x >= e.right) | (y < e.top) | (y >= e.bottom)) place(slot, x, y);
  }

  // Enters slot at (x, y) as a male, or moves it there.
  void place(int slot, double x, double y) {
    Entry& e = entry_[slot];
    e.x = x;
    e.y = y;
    const int col = Column(x), row = Row(y);
    const int c = row * kCols + col;
    if (c == e.cell) return;
    remove(slot);
    e.next = head_[c];
    e.prev = -1;
    if (head_[c] >= 0) entry_[head_[c]].prev = static_cast<std::int16_t>(slot);
    head_[c] = static_cast<std::int16_t>(slot);
    e.cell = static_cast<std::int16_t>(c);
    // The cell's bounds in x and y as Column and Row read them: trunc(x) lies
    // in [a, a + kCell) exactly when x does, for whole a; the outer cells run on.
    e.left = col == 0 ? -kInf : kX0 + kCell * col;
    e.right = col == kCols - 1 ? kInf : kX0 + kCell * (col + 1);
    e.top = row == 0 ? -kInf : kY0 + kCell * row;
    e.bottom = row == kRows - 1 ? kInf : kY0 + kCell * (row + 1);
  }

  // Takes slot out of the lists (its position stays as it was).
  void remove(int slot) {
    Entry& e = entry_[slot];
    const int c = e.cell;
    if (c < 0) return;
    if (e.prev >= 0) entry_[e.prev].next = e.next;
    else head_[c] = e.next;
    if (e.next >= 0) entry_[e.next].prev = e.prev;
    e.cell = -1;
    e.left = e.top = -kInf;
    e.right = e.bottom = kInf;
  }

  // Whether every point less than 12 pixels from (x, y) lies in the cells
  // around (x, y), so that visit_near sees every male within reach.
  static bool covers(double x, double y) {
    return x >= kX0 + kCell && x < kX0 + kCell * (kCols - 1) && y >= kY0 + kCell &&
           y < kY0 + kCell * (kRows - 1);
  }

  // Calls f(slot, entry) for every male in the 2 x 2 cells nearest (x, y), in
  // no particular order. Needs covers(x, y). A position whose truncation lies
  // in the left half of its cell has every column within 12 in its cell and
  // the one to the left; in the right half, in its cell and the one to the
  // right; rows likewise. Four walks instead of the nine of 12-pixel cells.
  template <class F>
  void visit_near(double x, double y, F&& f) const {
    const int tx = static_cast<int>(x) - kX0, ty = static_cast<int>(y) - kY0;
    const int col = tx / kCell - (tx % kCell < kCell / 2);
    const int row = ty / kCell - (ty % kCell < kCell / 2);
    for (int r = row; r <= row + 1; ++r) {
      for (int c = col; c <= col + 1; ++c) {
        for (int s = head_[r * kCols + c]; s >= 0; s = entry_[s].next) f(s, entry_[s]);
      }
    }
  }

 private:
  static constexpr double kInf = std::numeric_limits<double>::infinity();

  // Cells of whole pixels: two positions less than 12 apart truncate to
  // columns at most 12 apart.
  static int Column(double x) { return Clamp((static_cast<int>(x) - kX0) / kCell, kCols); }
  static int Row(double y) { return Clamp((static_cast<int>(y) - kY0) / kCell, kRows); }
  static int Clamp(int v, int n) { return v < 0 ? 0 : v >= n ? n - 1 : v; }

  std::array<std::int16_t, kCols * kRows> head_;
  std::array<Entry, kMaxSlots> entry_;
};

}  // namespace quorblet
