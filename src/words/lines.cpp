// A text's lines.
#include "words/lines.h"

namespace quorblet {

// Cuts the text at each newline without copying, so the caller's characters must outlive the
// returned views.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    // After a final newline this equals size(), so no empty line follows.
    at = end + 1;
  }
  return lines;
}

}  // namespace quorblet
