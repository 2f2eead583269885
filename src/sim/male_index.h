// The breeding males of the population table by place: 24-pixel cells over
// the arena and around it, each holding its males' positions packed in groups of four, so
// that a mating scan tests the few males that can be within reach, four at a
// time, instead of the whole table. The world files a male while he is in his
// breeding window (about one creature in eight), and keeps the index up to
// date as creatures are seeded, born, age, die and move; nothing is allocated
// after the index is made.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "sim/arena.h"
#include "sim/wide.h"

namespace quorblet {

class MaleIndex {
 public:
  static constexpr int kCell = 24;
  // The cells reach this far past the arena on every side: a cell and the
  // mating reach, and a few pixels of a step past the arena's edge, so that
  // near sees every male around any position a creature takes.
  static constexpr int kMargin = 40;
  static constexpr int kX0 = kArena.x1 - kMargin;  // the first cell's corner
  static constexpr int kY0 = kArena.y1 - kMargin;
  static constexpr int kCols = (kArena.x2 + kMargin - kX0 + kCell - 1) / kCell;
  static constexpr int kRows = (kArena.y2 + kMargin - kY0 + kCell - 1) / kCell;
  static constexpr int kCells = kCols * kRows;
  // The farthest mating distance the cells around a position cover.
  static constexpr double kMaxReach = kCell / 2;

  // An index for a table of slots places.
  explicit MaleIndex(int slots);
  // Positions are written through pointers into the index itself.
  MaleIndex(const MaleIndex&) = delete;
  MaleIndex& operator=(const MaleIndex&) = delete;

  // Files no slot.
  void clear();

  // A turn's move of any creature to xy (x low, y high): see Places.
  void follow(int slot, wide::Pair xy) { Places(*this).follow(slot, xy); }

  // Files slot at (x, y) as a male, or moves it there.
  void place(int slot, double x, double y);

  // Takes slot out of its cell, if it is filed.
  void remove(int slot);

  // The slot's breeding window as its turns test it, kept beside its filing:
  // the age at which the turn next refiles the slot (the window opens or
  // closes, the creature reaches or passes its death age, or its young are
  // due), and whether it is a female in her window, one that scans for
  // mates unless pregnant. Both hold until that age; clear() makes every
  // slot due at once.
  void schedule(int slot, std::int32_t next_change, bool female_breeding) {
    place_[slot].next_change = next_change;
    place_[slot].no_scan = female_breeding ? 0 : 1;
  }
  // Whether a creature of this age in slot must be refiled, and whether it
  // is a female in her window (0) or not: see Places.
  bool due(int slot, std::int32_t age) const { return age >= place_[slot].next_change; }
  std::int16_t no_scan(int slot) const { return place_[slot].no_scan; }

  // Sets the mating distance: near and near_any find the males whose
  // distance, as sqrt(dx^2 + dy^2), is below it. reaches() tells whether it
  // is at most kMaxReach, so that near's four cells hold every male within it.
  void set_reach(double distance);
  bool reaches() const { return reaches_; }
  int slots() const { return static_cast<int>(place_.size()); }

  // Whether every point less than kMaxReach pixels from (x, y) lies in the
  // cells around (x, y), so that near sees every male within reach.
  static bool covers(double x, double y) {
    return x >= kX0 + kCell && x < kX0 + kCell * (kCols - 1) && y >= kY0 + kCell && y < kY0 + kCell * (kRows - 1);
  }

  // The same as near for any position and any mating distance: every cell
  // that a position within the distance of (x, y) can be filed in. Column
  // and Row never decrease as x and y grow (the outer cells run on), so the
  // cells of x - distance to x + distance hold every male within it.
  int near_any(double x, double y, std::int16_t* out) const {
    const wide::Pair at_x = wide::Splat(x), at_y = wide::Splat(y);
    const int c0 = Column(x - distance_), c1 = Column(x + distance_);
    const int r0 = Row(y - distance_), r1 = Row(y + distance_);
    int n = 0;
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) n = NearIn(r * kCols + c, at_x, at_y, out, n);
    }
    return n;
  }

  // Writes to out the slots of the males at (mx, my) whose distance
  // sqrt((mx - x)^2 + (my - y)^2) is below the reach, the squares formed and
  // summed as a distance forms them, in no particular order; returns how
  // many. Needs reaches() and covers(x, y). out must have room for every male.
  //
  // A position whose truncation lies in the left half of its cell has every
  // column within 12 in its cell and the one to the left; in the right half,
  // in its cell and the one to the right; rows likewise. So four cells are
  // looked at, and in each one group of four places at least, whether it
  // holds any male or not: the places that hold none are masked off rather
  // than jumped over, so that which cells hold males is no jump to guess.
  int near(double x, double y, std::int16_t* out) const {
    const int col = kNearFirst[static_cast<int>(x) - kX0];
    const int row = kNearFirst[static_cast<int>(y) - kY0];
    const int c = row * kCols + col;
    const wide::Pair at_x = wide::Splat(x), at_y = wide::Splat(y);
    int n = 0;
    n = NearIn(c, at_x, at_y, out, n);
    n = NearIn(c + 1, at_x, at_y, out, n);
    n = NearIn(c + kCols, at_x, at_y, out, n);
    return NearIn(c + kCols + 1, at_x, at_y, out, n);
  }

 private:
  static constexpr int kGroup = 4;

  // The males' x and y each side by side, so that a pair of males' dx and
  // dy are one lane each.
  struct Group {
    alignas(16) double x[kGroup];
    double y[kGroup];
    std::int16_t slot[kGroup];
    std::int16_t next;   // the cell's next group, or -1
    std::int16_t lanes;  // the places that hold a male, one bit each
  };

  // Where a slot is filed: the bounds of its cell in x and y as Column and
  // Row read them, where its position is written (x, and y kGroup places
  // on), and its group and place
  // in the group (cell -1 while it is not filed); and its window's schedule.
  struct alignas(16) Place {
    double low[2];   // left, top
    double high[2];  // right, bottom
    double* at;
    std::int32_t next_change;
    std::int16_t cell;
    std::int16_t group;
    std::int16_t index;
    std::int16_t no_scan;
  };

 public:
  // The slots' places as a loop of turns reads them: the index's storage
  // never moves once made, so its start is looked up once for the loop
  // rather than at every turn.
  class Places {
   public:
    explicit Places(MaleIndex& index) : index_(index), place_(index.place_.data()) {}

    // A turn's move of any creature to xy (x low, y high): keeps a male's
    // position and re-files a male that left his cell. A slot that is not
    // filed (a female, a male outside his breeding window: seven in eight)
    // stops at the first test; the creature's sex and age are never read.
    // Which slots are filed is fixed for long stretches of turns, and the
    // jump costs less on the whole than writing every creature's position.
    void follow(int slot, wide::Pair xy) {
      Place& p = place_[slot];
      if (p.cell < 0) return;
      p.at[0] = wide::Low(xy);
      p.at[kGroup] = wide::High(xy);
      if (wide::Outside(xy, wide::Load(p.low), wide::Load(p.high)) != 0) {
        index_.place(slot, wide::Low(xy), wide::High(xy));
      }
    }
    // Whether a creature of this age in slot must be refiled.
    bool due(int slot, std::int32_t age) const { return age >= place_[slot].next_change; }
    // 0 for a female in her window, else not 0: or'd with the pregnancy
    // flag, the turn's scan test is one jump.
    std::int16_t no_scan(int slot) const { return place_[slot].no_scan; }

   private:
    MaleIndex& index_;
    Place* place_;
  };

 private:
  static wide::Pair Square(wide::Pair d) { return wide::Mul(d, d); }

  // For a whole-pixel offset t from the cells' origin, the first of the two
  // columns (or rows) within 12 of it: t / kCell - (t % kCell < kCell / 2),
  // looked up.
  static constexpr int kNearSpan = kCell * (kCols > kRows ? kCols : kRows);
  static constexpr std::array<std::int8_t, kNearSpan> kNearFirst = [] {
    std::array<std::int8_t, kNearSpan> first{};
    for (int t = 0; t < kNearSpan; ++t) {
      first[t] = static_cast<std::int8_t>(t / kCell - (t % kCell < kCell / 2));
    }
    return first;
  }();

  // near's test of the males of cell c, appended to out from out[n]; returns
  // the new count.
  [[gnu::always_inline]] int NearIn(int c, wide::Pair at_x, wide::Pair at_y, std::int16_t* out, int n) const {
    const wide::Pair reach = wide::Splat(reach_squared_);
    for (int g = c; g >= 0; g = group_[g].next) {
      const Group& group = group_[g];
      // dx^2 + dy^2 for males 0 and 1, then 2 and 3.
      const wide::Pair d01 =
          wide::Add(Square(wide::Sub(wide::Load(group.x), at_x)), Square(wide::Sub(wide::Load(group.y), at_y)));
      const wide::Pair d23 =
          wide::Add(Square(wide::Sub(wide::Load(group.x + 2), at_x)), Square(wide::Sub(wide::Load(group.y + 2), at_y)));
      const int within = wide::Below(d01, reach) | wide::Below(d23, reach) << 2;
      const int mask = within & group.lanes;
      for (int m = mask; m != 0; m &= m - 1) out[n++] = group.slot[__builtin_ctz(m)];
    }
    return n;
  }

  // Cells of whole pixels: two positions less than 12 apart truncate to
  // columns at most 12 apart.
  static int Column(double x) { return Clamp((static_cast<int>(x) - kX0) / kCell, kCols); }
  static int Row(double y) { return Clamp((static_cast<int>(y) - kY0) / kCell, kRows); }
  static int Clamp(int v, int n) { return v < 0 ? 0 : v >= n ? n - 1 : v; }

  void Unfile(Place& p);

  // Every cell's first group, then the groups a crowded cell chains on: at
  // most one for every four males beyond the first four of a cell.
  std::vector<Group> group_;
  std::array<std::int16_t, kCells> count_;  // males filed in each cell
  std::array<std::int16_t, kCells> tail_;   // each cell's last group
  std::int16_t free_ = -1;                  // the chain of unused groups
  std::vector<Place> place_;
  // The least square whose root is not below the mating distance: a square
  // is below it exactly when its root is below the distance.
  double reach_squared_ = 144.0;
  double distance_ = 12.0;
  bool reaches_ = true;
};

}  // namespace quorblet
