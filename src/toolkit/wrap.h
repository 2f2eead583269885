// Text broken into lines at its spaces: a dialog's message, a report's
// legend and captions.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quorblet {

// Breaks text at spaces into lines of at most width characters, never
// inside a word unless the word alone is longer (then cut at width). A
// space is where a line may end: two spaces in a line stay two.
std::vector<std::string> BreakLines(const std::string& text, std::size_t width);

// BreakLines into lines of at most `columns` characters, keeping at most
// `lines` of them: a longer text
// keeps its first line ("Saved", "Not saved: ...": what happened) and its
// end, since the end of a path or of a reason says most, and loses what lies
// between, shown as "..." at the start of the line after the first. With
// one line, that line is the end, from "...".
std::vector<std::string> WrapText(const std::string& text, int columns, int lines);

}  // namespace quorblet
