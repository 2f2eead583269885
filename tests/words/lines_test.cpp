// A text's lines: the last one with or without its newline, empty ones kept.
#include "words/lines.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace quorblet {
namespace {

TEST(Lines, SplitAtEachNewline) {
  using V = std::vector<std::string_view>;
  const struct {
    std::string_view text;
    V lines;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"velocity=2\n--\ndeath_max=0", {"velocity=2", "--", "death_max=0"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << c.text;
}

}  // namespace
}  // namespace quorblet
