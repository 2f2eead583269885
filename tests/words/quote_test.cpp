// User text in messages: one line, and cut when long.
#include "words/quote.h"

#include <gtest/gtest.h>

#include <string>

namespace quorblet {
namespace {

TEST(Quote, ControlCharactersAreEscapedSoAMessageStaysOneLine) {
  const struct {
    std::string text, quoted;
  } cases[] = {
      {"x.csv", "'x.csv'"},      {"", "''"},
      {"a\nb", "'a\\nb'"},       {"tab\there", "'tab\\there'"},
      {"cr\r", "'cr\\r'"},       {std::string("nul\0end", 7), "'nul\\x00end'"},
      {"del\x7f", "'del\\x7f'"}, {"caf\xc3\xa9", "'caf\xc3\xa9'"},  // UTF-8 passes as it is
  };
  for (const auto& c : cases) EXPECT_EQ(Quote(c.text), c.quoted) << c.quoted;
}

TEST(Quote, LongTextIsCutWithItsLength) {
  const std::string huge(10'000'000, '1');
  EXPECT_EQ(Quote(huge), "'" + std::string(kShownBytes, '1') + "...(10000000 bytes)'");
  // At the limit nothing is cut.
  EXPECT_EQ(Shown(std::string(kShownBytes, 'a')), std::string(kShownBytes, 'a'));
  // Never inside a character: a two-byte letter across the cut goes whole.
  const std::string letters = std::string(kShownBytes - 1, 'a') + "\xc3\xa9" + "tail";
  std::string want(kShownBytes - 1, 'a');
  want += "...(" + std::to_string(letters.size()) + " bytes)";
  EXPECT_EQ(Shown(letters), want);
}

}  // namespace
}  // namespace quorblet
