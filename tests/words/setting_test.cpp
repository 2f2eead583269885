// A setting's words apart ("NAME=VALUE@TICK") and a change's tick read.
#include "words/setting.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace quorblet {
namespace {

// The name must not be empty, but the value may be. A tick that is present but empty, as in
// "velocity=@", stays distinct from no tick at all.
TEST(SettingWords, NameValueAndTick) {
  const struct {
    const char* text;
    bool split;
    std::string_view name, value;
    std::optional<std::string_view> tick;
  } cases[] = {
      {"velocity=2", true, "velocity", "2", std::nullopt},
      {"velocity=2@500", true, "velocity", "2", "500"},
      {"velocity=", true, "velocity", "", std::nullopt},
      {"velocity=@", true, "velocity", "", ""},
      {"a=b=c", true, "a", "b=c", std::nullopt},  // the first '=' splits
      {"a=1@2@3", true, "a", "1", "2@3"},         // the first '@' splits
      {"velocity", false, "", "", std::nullopt},
      {"=2", false, "", "", std::nullopt},
      {"", false, "", "", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<SettingWords> words = SplitSetting(c.text);
    ASSERT_EQ(words.has_value(), c.split) << c.text;
    if (!words) continue;
    EXPECT_EQ(words->name, c.name) << c.text;
    EXPECT_EQ(words->value.value, c.value) << c.text;
    EXPECT_EQ(words->value.tick, c.tick) << c.text;
    // `written` is all that follows the first '=', tick included: for "velocity=2@500" the name
    // has 8 characters, so the text from position 9 is "2@500".
    EXPECT_EQ(words->value.written, std::string_view(c.text).substr(c.name.size() + 1)) << c.text;
  }
}

// The notation may be a decimal or an exponent as long as the value is whole: "1e3" is 1000 and
// "2.0" is 2, but "1.5" is refused. Ticks run from 1 to 2147483647.
TEST(SettingWords, AChangesTick) {
  const struct {
    const char* text;
    std::optional<std::int32_t> tick;  // nothing: refused
  } cases[] = {
      {"1", 1},
      {"500", 500},
      {"1e3", 1000},
      {"2147483647", 2147483647},
      {"2.0", 2},
      {"0", std::nullopt},
      {"-5", std::nullopt},
      {"1.5", std::nullopt},
      {"2147483648", std::nullopt},
      {"x", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseChangeTick(c.text), c.tick) << c.text;
  const struct {
    std::int64_t value;
    std::optional<std::int32_t> tick;
  } numbers[] = {{1, 1}, {2147483647, 2147483647}, {0, std::nullopt}, {-1, std::nullopt}, {2147483648, std::nullopt}};
  // A tick that is already a number keeps the same bounds. 2147483648 is one past the largest
  // 32-bit value and is refused before it could be narrowed.
  for (const auto& n : numbers) EXPECT_EQ(ChangeTickOf(n.value), n.tick) << n.value;
}

}  // namespace
}  // namespace quorblet
