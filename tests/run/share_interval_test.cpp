// The normal's points to their last bit, and Wilson's intervals of shares
// against their hand computation.
#include <gtest/gtest.h>

#include <cmath>

#include "run/normal_quantile.h"
#include "run/share_interval.h"

namespace quorblet {
namespace {

TEST(NormalQuantile, IsWithinABitOfTheNearestDouble) {
  // The quantiles to 25 digits (worked in 40-digit arithmetic), each read
  // as the double nearest it; the 97.5 % point is one bit above the 16-digit constant
  // often quoted, 1.959963984540054.
  const struct {
    double tail, z;
  } cases[] = {
      {0.025, 1.959963984540054235524594}, {0.5, 0.0},
      {0.05, 1.644853626951472714863848},  {0.005, 2.575829303548900760978577},
      {0.1586552539314570514147675, 1.0},  {0.3, 0.5244005127080407840383227},
      {1e-6, 4.753424308822898948193988},  {0.975, -1.959963984540054235524594},
  };
  // Each within one bit of its nearest double (2^-52 of it); the 97.5 %
  // point, which the intervals take, is the nearest itself.
  for (const auto& c : cases) EXPECT_LE(std::fabs(NormalUpperPoint(c.tail) - c.z), std::fabs(c.z) * 0x1p-52) << c.tail;
  EXPECT_EQ(Normal975(), 1.959963984540054235524594);
  EXPECT_NE(Normal975(), 1.959963984540054);
  EXPECT_TRUE(std::isnan(NormalUpperPoint(0.0)));
  EXPECT_TRUE(std::isnan(NormalUpperPoint(1.0)));
  EXPECT_EQ(NormalTail(0.0), 0.5);
}

TEST(WilsonInterval, MatchesTheHandComputation) {
  // (p + z^2/2n -+ z sqrt(p(1-p)/n + z^2/4n^2)) / (1 + z^2/n), worked in
  // 40-digit arithmetic.
  const struct {
    std::int64_t k, n;
    double low, high;
  } cases[] = {
      {18, 200, 0.057687448862193, 0.13776571876717},
      {0, 80, 0.0, 0.045818129535527},
      {5, 5, 0.56551753521683, 1.0},
      {1, 2, 0.094531205734231, 0.90546879426577},
  };
  for (const auto& c : cases) {
    const ShareInterval s = WilsonInterval(c.k, c.n);
    EXPECT_DOUBLE_EQ(s.share, static_cast<double>(c.k) / static_cast<double>(c.n));
    EXPECT_NEAR(s.low, c.low, 1e-13) << c.k << " of " << c.n;
    EXPECT_NEAR(s.high, c.high, 1e-13) << c.k << " of " << c.n;
  }
  EXPECT_TRUE(std::isnan(WilsonInterval(0, 0).low));
  EXPECT_EQ(ShareWords(18, 200), "9.0%, 95% CI 5.8-13.8%");
  EXPECT_EQ(ShareWords(0, 0), "0.0%");
}

}  // namespace
}  // namespace quorblet
