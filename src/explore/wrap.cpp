// Breaking a message into a few short lines.
#include "explore/wrap.h"

namespace quorblet {

std::vector<std::string> WrapText(const std::string& text, int columns, int lines) {
  std::vector<std::string> out;
  if (columns < 4 || lines < 1) return out;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = text.find(' ', at);
    std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
    at = space == std::string::npos ? text.size() : space + 1;
    while (!word.empty()) {
      const int room = line.empty() ? columns : columns - static_cast<int>(line.size()) - 1;
      if (static_cast<int>(word.size()) <= room) {
        line += (line.empty() ? "" : " ") + word;
        word.clear();
      } else if (line.empty()) {
        out.push_back(word.substr(0, columns));
        word.erase(0, columns);
      } else {
        out.push_back(line);
        line.clear();
      }
    }
  }
  if (!line.empty()) out.push_back(line);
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
