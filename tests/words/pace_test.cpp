// Paces as a user writes them and as they are written back.
#include "words/pace.h"

#include <gtest/gtest.h>

#include <optional>

namespace quorblet {
namespace {

TEST(Paces, ReadAndWrittenBack) {
  const struct {
    const char* text;
    std::optional<Pace> pace;  // nothing: refused
  } cases[] = {
      {"paused", Pace::Paused()},
      {"max", Pace::FlatOut()},
      {"1", Pace::PerSecond(1)},
      {"60", Pace::PerSecond(60)},
      {"1000", Pace::PerSecond(1000)},
      {"1001", std::nullopt},  // past the most
      {"0", std::nullopt},
      {"-5", std::nullopt},
      {"2.5", std::nullopt},
      {"Max", std::nullopt},
      {"pause", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<Pace> pace = ParsePace(c.text, 1000);
    EXPECT_EQ(pace, c.pace) << c.text;
    if (pace) {
      EXPECT_EQ(PaceText(*pace), c.text);
    }
  }
  EXPECT_EQ(PaceTakes(1000), "paused, max, or a whole number of ticks a second from 1 to 1000");
}

}  // namespace
}  // namespace quorblet
