// Filing males in their cells and taking them out again.
#include "sim/male_index.h"

#include <cmath>
#include <limits>

namespace quorblet {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace

MaleIndex::MaleIndex(int slots)
    : group_(static_cast<std::size_t>(kCells + slots / kGroup)), place_(static_cast<std::size_t>(slots)) {
  clear();
}

void MaleIndex::set_reach(double distance) {
  reaches_ = distance <= kMaxReach;
  distance_ = distance;
  // From distance^2, stepped to the least square whose root reaches the
  // distance (sqrt is monotonic and correctly rounded).
  double s = distance * distance;
  while (s > 0 && std::sqrt(std::nextafter(s, 0.0)) >= distance) s = std::nextafter(s, 0.0);
  while (std::sqrt(s) < distance) s = std::nextafter(s, kInf);
  reach_squared_ = s;
}

void MaleIndex::clear() {
  for (Group& g : group_) g = Group{{}, {}, {}, -1, 0};
  for (int c = 0; c < kCells; ++c) tail_[c] = static_cast<std::int16_t>(c);
  count_.fill(0);
  // The groups past the cells' first ones wait in one chain.
  free_ = -1;
  for (int g = static_cast<int>(group_.size()) - 1; g >= kCells; --g) {
    group_[g].next = free_;
    free_ = static_cast<std::int16_t>(g);
  }
  for (Place& p : place_) {
    Unfile(p);
    p.next_change = std::numeric_limits<std::int32_t>::min();
    p.no_scan = 1;
  }
}

void MaleIndex::Unfile(Place& p) {
  p.low[0] = p.low[1] = -kInf;
  p.high[0] = p.high[1] = kInf;
  p.at = nullptr;
  p.cell = p.group = p.index = -1;
}

void MaleIndex::place(int slot, double x, double y) {
  const int col = Column(x), row = Row(y);
  const int c = row * kCols + col;
  Place& p = place_[slot];
  if (p.cell != c) {
    remove(slot);
    // Appended after the cell's last male, in a new group when that is full.
    const int n = count_[c];
    int g = tail_[c];
    if (n > 0 && n % kGroup == 0) {
      const int fresh = free_;
      free_ = group_[fresh].next;
      group_[fresh].next = -1;
      group_[g].next = static_cast<std::int16_t>(fresh);
      tail_[c] = static_cast<std::int16_t>(fresh);
      g = fresh;
    }
    const int k = n % kGroup;
    group_[g].slot[k] = static_cast<std::int16_t>(slot);
    group_[g].lanes = static_cast<std::int16_t>(group_[g].lanes | 1 << k);
    count_[c] = static_cast<std::int16_t>(n + 1);
    p.at = &group_[g].x[k];
    p.cell = static_cast<std::int16_t>(c);
    p.group = static_cast<std::int16_t>(g);
    p.index = static_cast<std::int16_t>(k);
    // The cell's bounds in x and y as Column and Row read them: trunc(x) lies
    // in [a, a + kCell) exactly when x does, for whole a; the outer cells run
    // on.
    p.low[0] = col == 0 ? -kInf : kX0 + kCell * col;
    p.high[0] = col == kCols - 1 ? kInf : kX0 + kCell * (col + 1);
    p.low[1] = row == 0 ? -kInf : kY0 + kCell * row;
    p.high[1] = row == kRows - 1 ? kInf : kY0 + kCell * (row + 1);
  }
  p.at[0] = x;
  p.at[kGroup] = y;
}

void MaleIndex::remove(int slot) {
  Place& p = place_[slot];
  const int c = p.cell;
  if (c < 0) return;
  // The cell's last male takes the place of the one leaving.
  const int last = count_[c] - 1;
  const int tail = tail_[c];
  const int k = last % kGroup;
  const int moved = group_[tail].slot[k];
  Group& into = group_[p.group];
  into.slot[p.index] = static_cast<std::int16_t>(moved);
  into.x[p.index] = group_[tail].x[k];
  into.y[p.index] = group_[tail].y[k];
  group_[tail].lanes = static_cast<std::int16_t>(group_[tail].lanes & ~(1 << k));
  Place& m = place_[moved];
  m.at = &into.x[p.index];
  m.group = p.group;
  m.index = p.index;
  count_[c] = static_cast<std::int16_t>(last);
  // A chained group left empty goes back to the unused ones.
  if (k == 0 && tail != c) {
    int before = c;
    while (group_[before].next != tail) before = group_[before].next;
    group_[before].next = -1;
    tail_[c] = static_cast<std::int16_t>(before);
    group_[tail].next = free_;
    free_ = static_cast<std::int16_t>(tail);
  }
  Unfile(p);
}

}  // namespace quorblet
