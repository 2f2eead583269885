// A text's lines, as the page hands over a world's settings a line each:
// split at each newline, the last line kept without one.
#pragma once

#include <string_view>
#include <vector>

namespace quorblet {

// The lines of text, without their newlines: "a\nb" and "a\nb\n" are both
// {"a", "b"}; an empty line between two newlines is kept as "". The views
// are into text.
std::vector<std::string_view> Lines(std::string_view text);

}  // namespace quorblet
