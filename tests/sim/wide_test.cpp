// The pair type of this machine (SSE2, NEON or plain) against its plain
// path, bit for bit, on values whose sums and products round, on equal and
// signed-zero lanes (where max and min must give the second operand), and on
// lane masks; truncation to whole numbers against a cast.
#include "sim/wide.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "truncation_cases.h"

namespace quorblet {
namespace {

namespace plain = wide::plain;

struct Lanes {
  double lo, hi;
};

Lanes Of(wide::Pair v) { return {wide::Low(v), wide::High(v)}; }
Lanes Of(plain::Pair v) { return {v.lo, v.hi}; }

void ExpectSameBits(Lanes a, Lanes b, const char* what) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(a.lo), std::bit_cast<std::uint64_t>(b.lo)) << what;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(a.hi), std::bit_cast<std::uint64_t>(b.hi)) << what;
}

TEST(Wide, EveryOperationGivesThePlainPathsBits) {
  const Lanes cases[][2] = {
      {{418.0, 289.0}, {418.0, 289.0}},  // equal lanes
      {{0.0, -0.0}, {-0.0, 0.0}},        // zeros of either sign
      {{300.1, 200.7}, {0.9980267284282716, -0.0627905195293134}},
      {{1e16, 3.0}, {1.0, 1e-17}},  // results that round away
      {{0.1, 0.7}, {0.2, 0.3}},
      {{209.99999999999997, 110.00000000000001}, {210.0, 110.0}},
      {{-5.5, 144.0}, {12.0, 143.99999999999997}},
  };
  for (const auto& c : cases) {
    const wide::Pair a = wide::Make(c[0].lo, c[0].hi), b = wide::Make(c[1].lo, c[1].hi);
    const plain::Pair pa = plain::Make(c[0].lo, c[0].hi), pb = plain::Make(c[1].lo, c[1].hi);
    ExpectSameBits(Of(wide::Add(a, b)), Of(plain::Add(pa, pb)), "add");
    ExpectSameBits(Of(wide::Sub(a, b)), Of(plain::Sub(pa, pb)), "sub");
    ExpectSameBits(Of(wide::Mul(a, b)), Of(plain::Mul(pa, pb)), "mul");
    ExpectSameBits(Of(wide::Max(a, b)), Of(plain::Max(pa, pb)), "max");
    ExpectSameBits(Of(wide::Min(a, b)), Of(plain::Min(pa, pb)), "min");
    EXPECT_EQ(wide::Below(a, b), plain::Below(pa, pb));
    EXPECT_EQ(wide::Outside(a, b, wide::Splat(300.0)), plain::Outside(pa, pb, plain::Splat(300.0)));
    double stored[2];
    wide::Store(stored, wide::Load(&c[0].lo));
    ExpectSameBits({stored[0], stored[1]}, c[0], "load and store");
  }
  const float bounds[2] = {192.0f, -1e30f};
  ExpectSameBits(Of(wide::Widen(bounds)), Of(plain::Widen(bounds)), "widen");
}

TEST(Wide, TruncationIsTowardZeroAsACastIs) {
  for (const double lo : truncation::kCases) {
    for (const double hi : {3.0, lo}) {
      const wide::Ints t = wide::Truncate(wide::Make(lo, hi));
      EXPECT_EQ(t.lo, static_cast<int>(lo)) << lo;
      EXPECT_EQ(t.hi, static_cast<int>(hi)) << hi;
    }
  }
}

TEST(Wide, MasksNameTheirLanes) {
  EXPECT_EQ(wide::Below(wide::Make(1, 5), wide::Make(2, 2)), 1);
  EXPECT_EQ(wide::Below(wide::Make(3, 1), wide::Make(2, 2)), 2);
  EXPECT_EQ(wide::Outside(wide::Make(100, 250), wide::Make(168, 72), wide::Make(192, 96)), 3);
  EXPECT_EQ(wide::Outside(wide::Make(192, 95.5), wide::Make(168, 72), wide::Make(192, 96)), 1);
}

}  // namespace
}  // namespace quorblet
