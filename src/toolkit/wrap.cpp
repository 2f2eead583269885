// Breaking text into lines, and a message into a few short ones.
#include "toolkit/wrap.h"

namespace quorblet {

std::vector<std::string> BreakLines(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    while (word.size() > width) {
      if (!line.empty()) lines.push_back(line), line.clear();
      lines.push_back(word.substr(0, width));
      word = word.substr(width);
    }
    if (!line.empty() && line.size() + 1 + word.size() > width) lines.push_back(line), line.clear();
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> WrapText(const std::string& text, int columns, int lines) {
  if (columns < 4 || lines < 1) return {};
  std::vector<std::string> out = BreakLines(text, static_cast<std::size_t>(columns));
  if (static_cast<int>(out.size()) > lines) {
    // The first line kept when there is room for more (it says what
    // happened), then the end, from "...".
    const int head = lines > 1 ? 1 : 0;
    out.erase(out.begin() + head, out.end() - (lines - head));
    std::string& cut = out[head];
    cut = "..." + cut.substr(cut.size() + 3 > static_cast<std::size_t>(columns) ? 3 : 0);
  }
  return out;
}

}  // namespace quorblet
