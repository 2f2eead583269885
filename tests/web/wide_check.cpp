// The pair type's truncation as the page's WebAssembly does it (through the
// double's bits, not a conversion) against a cast, under node: built with the
// page (web/) and run by the web tests. Prints each value that differs.
#include <cstdio>
#include <initializer_list>

#include "sim/wide.h"

int main() {
  using namespace quorblet;
  const double cases[] = {0.0,   -0.0,  0.5,       -0.5,         -1.5,          12.999999999999998, 639.9999999999999,
                          418.0, 1e9 + 0.7, 2147483647.9, -2147483648.0, 0x1p-1074,         -0x1p-1074};
  int wrong = 0;
  for (const double lo : cases) {
    for (const double hi : {3.0, lo}) {
      const wide::Ints t = wide::Truncate(wide::Make(lo, hi));
      if (t.lo != static_cast<int>(lo) || t.hi != static_cast<int>(hi)) {
        std::printf("Truncate(%.17g, %.17g) gave %d, %d\n", lo, hi, t.lo, t.hi);
        ++wrong;
      }
    }
  }
  std::printf("%d of %zu wrong\n", wrong, 2 * sizeof cases / sizeof cases[0]);
  return wrong == 0 ? 0 : 1;
}
