// Text broken into lines of a dialog's width.
#pragma once

#include <string>
#include <vector>

namespace quorblet {

// Breaks text at spaces into lines of at most `columns` characters (a word
// longer than that is cut), and keeps at most `lines` of them: a longer text
// keeps its first line ("Saved", "Not saved: ...": what happened) and its
// end, since the end of a path or of a reason says most, and loses what lies
// between, shown as "..." at the start of the line after the first. With
// one line, that line is the end, from "...".
std::vector<std::string> WrapText(const std::string& text, int columns, int lines);

}  // namespace quorblet
