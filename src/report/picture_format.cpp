// A report picture's format from its file's name.
#include "report/picture_format.h"

#include <cctype>

namespace quorblet::report {

namespace {

// Picks a picture format by comparing the end of the path, lowering only the path's letters, so
// ending must itself be lower case.
bool EndsWith(const std::string& path, const char* ending) {
  const std::string e(ending);
  if (path.size() <= e.size()) return false;
  for (std::size_t k = 0; k < e.size(); ++k) {
    if (std::tolower(static_cast<unsigned char>(path[path.size() - e.size() + k])) != e[k]) return false;
  }
  // Something must precede the ending in the file's own name: "out/.png" has no format.
  return path[path.size() - e.size() - 1] != '/';
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(const std::string& path) {
  if (EndsWith(path, ".png")) return PictureFormat::png;
  if (EndsWith(path, ".svg")) return PictureFormat::svg;
  return std::nullopt;
}

}  // namespace quorblet::report
