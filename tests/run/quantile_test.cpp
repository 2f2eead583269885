// Percentiles by nearest rank, of sorted values and of counts.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "run/quantile.h"

namespace quorblet {
namespace {

TEST(Quantile, RanksAreNearestRanks) {
  struct Case {
    std::int64_t n;
    int percent;
    std::int64_t rank;
  };
  const Case cases[] = {
      {0, 50, 0},    {1, 10, 1},    {1, 50, 1},         {1, 90, 1},        {2, 50, 1},   {3, 50, 2},
      {4, 50, 2},    {10, 10, 1},   {10, 90, 9},        {11, 10, 2},       {11, 90, 10}, {100, 10, 10},
      {100, 90, 90}, {101, 90, 91}, {65536, 50, 32768}, {65536, 10, 6554}, {5, 0, 1},    {5, 100, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PercentileRank(c.n, c.percent), c.rank) << c.n << " values, " << c.percent << "%";
  }
}

TEST(Quantile, OfSortedValuesIsAValueSeen) {
  const std::vector<std::int32_t> ends = {100, 200, 300, 400};
  EXPECT_EQ(Percentile(ends, 50), 200) << "the lower of the two middle values";
  EXPECT_EQ(Percentile(ends, 10), 100);
  EXPECT_EQ(Percentile(ends, 90), 400);
  EXPECT_EQ(Percentile({}, 50), 0);
  EXPECT_EQ(Percentile({7}, 90), 7);
}

TEST(Quantile, OfCountsIsTheBinHoldingTheRank) {
  // Values 1, 1, 1, 4, 4, 9 as counts of bins 0 to 9.
  const std::vector<std::uint32_t> counts = {0, 3, 0, 0, 2, 0, 0, 0, 0, 1};
  EXPECT_EQ(PercentileBin(counts, 6, 10), 1);
  EXPECT_EQ(PercentileBin(counts, 6, 50), 1);  // rank 3 is the last 1
  EXPECT_EQ(PercentileBin(counts, 6, 51), 4);  // rank 4 the first 4
  EXPECT_EQ(PercentileBin(counts, 6, 90), 9);
  EXPECT_EQ(PercentileBin(counts, 0, 50), -1) << "nothing counted";
  // Counts agree with the sorted values they stand for.
  const std::vector<std::int32_t> values = {1, 1, 1, 4, 4, 9};
  for (const int p : {1, 10, 25, 33, 34, 50, 67, 90, 99, 100}) {
    EXPECT_EQ(PercentileBin(counts, 6, p), Percentile(values, p)) << p;
  }
}

}  // namespace
}  // namespace quorblet
