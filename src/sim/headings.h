// The headings a turn can choose, with their cosines and sines. A turn draws
// v = random(10000) and heads at (v / 10000.0) * 2.0 * pi, so there are 10000
// of them; each cosine and sine is worked out once, with the same expression
// and the same library functions as the turn itself would use, and then
// looked up. The heading itself is worked out again at each turn: the
// table's reads are a turn's likeliest cache misses, and two values an
// entry keep it a third smaller, each entry within one cache line.
#pragma once

#include <array>
#include <cmath>
#include <numbers>

namespace quorblet {

struct alignas(16) Heading {
  double cos;
  double sin;
};

class HeadingTable {
 public:
  // The one table, read by every world (defined below the class, where its
  // constructor is complete).
  static const HeadingTable& get();
  const Heading& operator[](int v) const { return headings_[v]; }
  // The heading of the draw v: (v / 10000.0) * 2.0 * pi, to the bit, as
  // halving a divisor doubles the quotient exactly. Written with a divisor
  // of its own, so that the compiler does not load the turn test's 10000.0
  // ahead of the jump, on every turn, to share it with this one.
  static double Direction(int v) { return v / 5000.0 * std::numbers::pi; }

 private:
#if defined(QUORBLET_HEADINGS_TABLE)
  // The table as the native C library works it out, written when building
  // (tools/headings_table.cpp): a native build is spared the work at every
  // start-up, and a toolchain whose sine and cosine differ from the native
  // library's in the last bit (emscripten's) runs as the native programs do.
  // Constant, so that the table is in the program's image from the start:
  // no code builds it and no guard is looked at on the way to it.
  constexpr HeadingTable()
      : headings_{{
#include QUORBLET_HEADINGS_TABLE
        }} {
  }
#else
  HeadingTable() {
    for (int v = 0; v < 10000; ++v) {
      const double d = Direction(v);
      headings_[v] = {std::cos(d), std::sin(d)};
    }
  }
#endif
  std::array<Heading, 10000> headings_;
};

inline const HeadingTable& HeadingTable::get() {
#if defined(QUORBLET_HEADINGS_TABLE)
  static constexpr HeadingTable table{};  // in the program's image
#else
  static const HeadingTable table;  // built at its first use
#endif
  return table;
}

}  // namespace quorblet
