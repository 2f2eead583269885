// The Philox generator as the page's WebAssembly works it, under node: the
// words and dice numpy gives, the headings' cosines and sines and whole runs
// under generator=philox, against the values every native build gives
// (tests/sim/philox_cases.h). Prints each that differs.
#include <cinttypes>
#include <cstdio>

#include "tests/sim/philox_cases.h"

int main() {
  using namespace quorblet;
  int wrong = 0;
  for (const auto& c : philox_cases::kNumpy) {
    Philox g(c.key);
    int at = 0;
    for (const auto& w : c.words) {
      std::uint64_t word = 0;
      while (at <= w.at) word = g.next(), ++at;
      if (word != w.word) {
        std::printf("key %" PRIu64 " word %d is %" PRIu64 ", numpy's %" PRIu64 "\n", c.key, w.at, word, w.word);
        ++wrong;
      }
    }
    Philox d(c.key);
    for (const double dice : c.dice) {
      const double ours = d.dice();
      if (ours != dice) std::printf("key %" PRIu64 " dice %a, numpy's %a\n", c.key, ours, dice), ++wrong;
    }
  }
  if (philox_cases::HeadingsDigest() != philox_cases::kHeadingsDigest) {
    std::printf("the headings' cosines and sines differ\n");
    ++wrong;
  }
  for (const auto& r : philox_cases::kRuns) {
    if (philox_cases::RunDigest(r.seed, r.ticks) != r.digest) {
      std::printf("the run of seed %" PRIu64 " differs\n", r.seed);
      ++wrong;
    }
  }
  std::printf("%d differ\n", wrong);
  return wrong == 0 ? 0 : 1;
}
