// Numbers and whole numbers as a user writes them: read strictly, and the
// words that say what a value takes.
#include "words/numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quorblet {
namespace {

// A dot needs a digit on one side only, so ".5" and "5." are read but "." is not. An exponent
// needs digits before and after it, which refuses "e5" and "1e". Text of 64 characters is still
// read, 65 is refused.
TEST(Numbers, PlainDecimalOnly) {
  const struct {
    std::string text;
    std::optional<double> number;  // nothing: refused
  } cases[] = {
      {"0", 0.0},
      {"12", 12.0},
      {"-3.5", -3.5},
      {"+2", 2.0},
      {"0.001", 0.001},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"1E-2", 0.01},
      {"2e+1", 20.0},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"e5", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1,5", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x10", std::nullopt},
      {"1e999", std::nullopt},  // not finite
      {"1-2", std::nullopt},    // trailing text
      {"1e", std::nullopt},
      {std::string(64, '1'), 1.1111111111111111e63},
      {std::string(65, '1'), std::nullopt},  // too long to be meant
  };
  // Comparing optionals checks both outcomes at once: a refusal equals only nullopt, and a number
  // must match exactly.
  for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.number) << c.text;
}

// Both bounds are inclusive: from 0 to 10, "10" is taken and "11" refused. "-1" is refused
// although -5 to 5 would hold it, so the sign itself is the reason.
TEST(Numbers, WholeNumbersInTheirBounds) {
  const struct {
    const char* text;
    std::int64_t low, high;
    std::optional<std::int64_t> whole;  // nothing: refused
  } cases[] = {
      {"0", 0, 10, 0},
      {"10", 0, 10, 10},
      {"007", 0, 10, 7},
      {"11", 0, 10, std::nullopt},
      {"0", 1, 10, std::nullopt},
      {"9223372036854775807", 0, INT64_MAX, INT64_MAX},
      {"9223372036854775808", 0, INT64_MAX, std::nullopt},  // past 64 bits
      {"-1", -5, 5, std::nullopt},                          // no sign
      {"+1", 0, 5, std::nullopt},
      {"1.0", 0, 5, std::nullopt},
      {"1e2", 0, 500, std::nullopt},
      {" 1", 0, 5, std::nullopt},
      {"", 0, 5, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseWhole(c.text, c.low, c.high), c.whole) << c.text;
}

TEST(Numbers, WhatAValueTakes) {
  EXPECT_EQ(WholeTakes(0, 10), "a whole number from 0 to 10");
  // A high bound of INT64_MAX is worded as no upper limit.
  EXPECT_EQ(WholeTakes(1, INT64_MAX), "a whole number of 1 or more");
  EXPECT_EQ(MustBe("--ticks", WholeTakes(0, 10), "x"), "--ticks must be a whole number from 0 to 10, not 'x'");
  // The newline in the refused value comes out as a backslash and an n, keeping the message on one
  // line.
  EXPECT_EQ(MustBe("--ticks", "a tick", "a\nb"), "--ticks must be a tick, not 'a\\nb'");
}

}  // namespace
}  // namespace quorblet
