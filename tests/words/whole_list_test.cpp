// Lists of whole numbers (the report's --points): in order, each once,
// within their bounds, refused whole when any part is wrong.
#include <gtest/gtest.h>

#include "words/numbers.h"

namespace quorblet {
namespace {

TEST(WholeList, ComesOutInOrderEachOnceAndRefusesAnyBadPart) {
  const struct {
    const char* text;
    std::optional<std::vector<std::int64_t>> list;  // nothing: refused
  } cases[] = {
      {"3", std::vector<std::int64_t>{3}},
      {"5,1,2-3", std::vector<std::int64_t>{1, 2, 3, 5}},
      {"2-4,3", std::vector<std::int64_t>{2, 3, 4}},
      {"1-4", std::vector<std::int64_t>{1, 2, 3, 4}},
      {"0", std::nullopt},     // below low
      {"11", std::nullopt},    // above high
      {"1-5", std::nullopt},   // more than most
      {"3-2", std::nullopt},   // a range backwards
      {"1,,2", std::nullopt},  // an empty part
      {"", std::nullopt},
      {"1, 2", std::nullopt},  // a space
      {"-2", std::nullopt},
      {"1-999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseWholeList(c.text, 1, 10, 4), c.list) << c.text;
}

}  // namespace
}  // namespace quorblet
