// Text broken into lines of a dialog's width.
#pragma once

#include <string>
#include <vector>

namespace quorblet {

// Breaks text at spaces into lines of at most `columns` characters (a word
// longer than that is cut), and keeps at most `lines` of them: a longer text
// loses its beginning, shown as "..." at the start of its first line, since
// the end of a path or of a reason says most.
std::vector<std::string> WrapText(const std::string& text, int columns, int lines);

}  // namespace quorblet
