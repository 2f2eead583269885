// A TOML text scanned before it is parsed: its nesting (a key's parts,
// headers, lists and inline tables) and its characters past ASCII, counted
// outside strings and comments only.
#include "run/toml_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace quorblet {
namespace {

std::string Times(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A line and a column.
using At = std::pair<std::int64_t, std::int64_t>;

TEST(TomlScan, CountsWhatNestsAndOnlyThat) {
  const struct {
    std::string text;
    std::optional<At> at;  // where it goes past 3 deep
  } cases[] = {
      {"a.b.c = 1.5\n", std::nullopt},
      {"a.b.c.d = 1\n", At{1, 6}},
      {"[a.b]\nc = 1\n", std::nullopt},
      {"[a.b]\nc.d = 1\n", At{2, 2}},
      {"[[a.b]]\nc = 1\n", At{2, 1}},
      {"x = [[1.5, 2.5, 3.5]]\n", std::nullopt},
      {"x = [[[1]]]\n", At{1, 7}},
      {"x = {a = {b = 1}}\n", At{1, 10}},
      {"x = [1,\n[2]]\ny.z = 3\n", std::nullopt},
      {"\"a.b.c.d\" = 1 # e.f.g.h\n", std::nullopt},
      {"a = \"[[[[\"\nb = '{{{{'\n", std::nullopt},
      {"a = \"\"\"\n[[[[\n\"\"\"\nb.c.d.e = 1\n", At{4, 6}},
      {"a = 'x\\'\nb.c.d = 1\n", std::nullopt},
      {"a = \"x\\\"[[[[\"\n", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<TomlFault> at = ScanToml(c.text, 3);
    ASSERT_EQ(at.has_value(), c.at.has_value()) << c.text;
    if (at) {
      EXPECT_EQ(at->kind, TomlFault::Kind::too_deep) << c.text;
      EXPECT_EQ(At(at->line, at->column), *c.at) << c.text;
    }
  }
}

TEST(TomlScan, AWorldFilesDepthIsWellWithinTheBound) {
  EXPECT_FALSE(ScanToml("population = 200\n[[change]]\ntick = 5\ndeath_max = 0.002\n[vary]\nv = [0, 2]\n"));
  EXPECT_FALSE(ScanToml(Times("a.", kMostTomlDepth - 1) + "b = 1\n"));
  EXPECT_TRUE(ScanToml(Times("a.", kMostTomlDepth) + "b = 1\n"));
  EXPECT_TRUE(ScanToml("[" + Times("a.", 200000) + "b]\n"));
  EXPECT_TRUE(ScanToml("x = " + Times("[", 200000)));
}

// Past ASCII only strings and comments take; a byte-order mark leads.
TEST(TomlScan, TakesCharactersPastAsciiInStringsAndCommentsOnly) {
  EXPECT_FALSE(
      ScanToml("\xEF\xBB\xBF"
               "a = \"\xC3\xA9\" # \xC6\x99\n"
               "\"\xC3\xA9\" = 'x\xC3\xA9'\n"
               "b = \"\"\"\n\xC6\x99\"\"\"\n"));
  for (const std::string text : {"\xC6\x99", "a = 1\nb\xC6\x99 = 2\n", "a = 1\n[t\xC6\x99]\n", "a.\xC3\xA9 = 1\n"}) {
    const std::optional<TomlFault> at = ScanToml(text);
    ASSERT_TRUE(at) << text;
    EXPECT_EQ(at->kind, TomlFault::Kind::past_ascii) << text;
  }
  EXPECT_EQ(ScanToml("a = 1\nbc\xC6\x99 = 2\n")->column, 3);
  // Strings take it, but for after a backslash in a """string""", past
  // the spaces and line ends of a line-ending backslash.
  EXPECT_FALSE(ScanToml("a = \"\\\xC3\xA9\"\nb = \"\"\"\\\\\xC3\xA9\\n\xC3\xA9\"\"\"\n"));
  for (const std::string text :
       {"a = \"\"\"x\\\n  \xC3\xA9\"\"\"\n", "a = \"\"\"\\\xC3\xA9\"\"\"\n", "a = \"\"\"x\\\n\\\xC3\xA9\"\"\"\n"}) {
    const std::optional<TomlFault> at = ScanToml(text);
    ASSERT_TRUE(at) << text;
    EXPECT_EQ(at->kind, TomlFault::Kind::past_ascii_after_backslash) << text;
  }
  // A quote within a word opens no string: the parser reads the word on.
  for (const std::string text :
       {"a = 7z\".\xEF\xBB\xB8\"\n", "[t\"\xC3\xA9\"]\n", "a\"\xC3\xA9\" = 1\n", "a = 2/o[\"\xEF\xB6\xBF\"]\n",
        "a = 1 \"\xC3\xA9\"\n", "a = 2[x=\"\xD1\x9D\"\n", "a = 2,\"\xD1\x9D\"\n"}) {
    EXPECT_TRUE(ScanToml(text)) << text;
  }
}

}  // namespace
}  // namespace quorblet
