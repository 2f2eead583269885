// Text broken into lines at its spaces, and messages broken into a
// dialog's lines: what happened stays in view.
#include "toolkit/wrap.h"

#include <gtest/gtest.h>

namespace quorblet {
namespace {

using Lines = std::vector<std::string>;

TEST(BreakLines, AtSpacesAndInsideAWordTooLong) {
  const struct {
    std::string text;
    std::size_t width;
    Lines want;
  } cases[] = {
      {"", 10, {}},
      {"a b c", 3, {"a b", "c"}},
      {"abc def", 7, {"abc def"}},
      {"abc def", 6, {"abc", "def"}},
      // Two spaces in a line stay two, as a legend's "  n=20".
      {"x=1  n=20", 10, {"x=1  n=20"}},
      {"x=1  n=20", 5, {"x=1 ", "n=20"}},
      // A word longer than a line is cut, after the line before it.
      {"ab cdefghijk", 4, {"ab", "cdef", "ghij", "k"}},
      {"abcdefgh", 4, {"abcd", "efgh"}},
      {" lead", 8, {"lead"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BreakLines(c.text, c.width), c.want) << c.text << " in " << c.width;
  }
}

TEST(WrapText, ALongMessageKeepsItsVerdictAndItsEnd) {
  const std::string path = "/home/someone/a-folder-with-a-rather-long-name/and-another-level-below-it/screen.png";
  const struct {
    std::string text;
    int columns, lines;
    Lines want;
  } cases[] = {
      {"Saved /tmp/a.png", 24, 3, {"Saved /tmp/a.png"}},
      {"Not saved: No such file or directory", 24, 3, {"Not saved: No such file", "or directory"}},
      // Too long for three lines: the first, then the end after "...".
      {"Saved " + path, 24, 3, {"Saved", "...another-level-below-i", "t/screen.png"}},
      {"Not saved: File name too long " + path,
       24,
       3,
       {"Not saved: File name too", "...another-level-below-i", "t/screen.png"}},
      // One line: its end.
      {"quorblet-65535-1000000.gif", 15, 1, {"...1000000.gif"}},
      {"quorblet-4242-1800.gif", 25, 1, {"quorblet-4242-1800.gif"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrapText(c.text, c.columns, c.lines), c.want) << c.text;
  }
}

}  // namespace
}  // namespace quorblet
