// The pair type's truncation as the page's WebAssembly does it (through the
// double's bits, not a conversion) against a cast, under node: built with the
// page (web/) and run by the web tests. Prints each value that differs.
#include <cstdio>
#include <initializer_list>
#include <iterator>

#include "sim/wide.h"
#include "tests/sim/truncation_cases.h"

int main() {
  using namespace quorblet;
  int wrong = 0;
  for (const double lo : truncation::kCases) {
    for (const double hi : {3.0, lo}) {
      const wide::Ints t = wide::Truncate(wide::Make(lo, hi));
      if (t.lo != static_cast<int>(lo) || t.hi != static_cast<int>(hi)) {
        std::printf("Truncate(%.17g, %.17g) gave %d, %d\n", lo, hi, t.lo, t.hi);
        ++wrong;
      }
    }
  }
  std::printf("%d of %zu wrong\n", wrong, 2 * std::size(truncation::kCases));
  return wrong == 0 ? 0 : 1;
}
