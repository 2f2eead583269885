// The nesting of a TOML text, counted before it is parsed: a key's parts,
// headers, lists and inline tables, and nothing within strings or comments.
#include "run/toml_depth.h"

#include <gtest/gtest.h>

#include <string>

namespace quorblet {
namespace {

// Runs TooDeep on short texts with a bound of 3 and compares the place it reports, then on longer
// ones with its default bound. Times builds the long texts by repeating a piece.
std::string Times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(TomlDepth, CountsWhatNestsAndOnlyThat) {
  const struct {
    std::string text;
    std::optional<TomlAt> at;  // where it goes past 3 deep
  } cases[] = {
      {"a.b.c = 1.5\n", std::nullopt},
      {"a.b.c.d = 1\n", TomlAt{1, 6}},
      {"[a.b]\nc = 1\n", std::nullopt},
      {"[a.b]\nc.d = 1\n", TomlAt{2, 2}},
      {"[[a.b]]\nc = 1\n", TomlAt{2, 1}},
      {"x = [[1.5, 2.5, 3.5]]\n", std::nullopt},
      {"x = [[[1]]]\n", TomlAt{1, 7}},
      {"x = {a = {b = 1}}\n", TomlAt{1, 10}},
      {"x = [1,\n[2]]\ny.z = 3\n", std::nullopt},
      {"\"a.b.c.d\" = 1 # e.f.g.h\n", std::nullopt},
      {"a = \"[[[[\"\nb = '{{{{'\n", std::nullopt},
      {"a = \"\"\"\n[[[[\n\"\"\"\nb.c.d.e = 1\n", TomlAt{4, 6}},
      {"a = 'x\\'\nb.c.d = 1\n", std::nullopt},
      {"a = \"x\\\"[[[[\"\n", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<TomlAt> at = TooDeep(c.text, 3);
    // Has to stop the test on a mismatch, because the comparison below reads c.at whenever at
    // holds a place.
    ASSERT_EQ(at.has_value(), c.at.has_value()) << c.text;
    if (at) {
      EXPECT_EQ(std::make_pair(at->line, at->column), std::make_pair(c.at->line, c.at->column)) << c.text;
    }
  }
}

TEST(TomlDepth, AWorldFilesDepthIsWellWithinTheBound) {
  EXPECT_FALSE(TooDeep("population = 200\n[[change]]\ntick = 5\ndeath_max = 0.002\n[vary]\nv = [0, 2]\n"));
  // The b adds one part to the repeated ones, so this key is exactly at the bound and the next is
  // one past it.
  EXPECT_FALSE(TooDeep(Times("a.", kMostTomlDepth - 1) + "b = 1\n"));
  EXPECT_TRUE(TooDeep(Times("a.", kMostTomlDepth) + "b = 1\n"));
  EXPECT_TRUE(TooDeep("[" + Times("a.", 200000) + "b]\n"));
  EXPECT_TRUE(TooDeep("x = " + Times("[", 200000)));
}

}  // namespace
}  // namespace quorblet
