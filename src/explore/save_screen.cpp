// Writing the screen from the run panel, whole or not at all.
#include "explore/save_screen.h"

#include <unistd.h>

#include <climits>

#include "output/output_file.h"
#include "platform/headless_backend.h"

namespace quorblet {

bool SaveScreen(const Screen& screen, const std::string& path, std::string* where, std::string* why) {
  if (path.empty()) {
    *why = "no file name given";
    return false;
  }
  auto out = OutputFile::Open(path, why);
  if (!out || !write_png(screen, out->file(), why) || !out->Commit(why)) return false;
  *where = FullPath(path);
  return true;
}

std::string FullPath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char folder[PATH_MAX];
  if (getcwd(folder, sizeof folder) == nullptr) return path;
  return std::string(folder) + (std::string(folder) == "/" ? "" : "/") + path;
}

std::string DefaultScreenName(unsigned seed, long long tick) {
  return "quorblet-" + std::to_string(seed) + "-" + std::to_string(tick) + ".png";
}

std::string DefaultRecordingName(unsigned seed, long long tick) {
  return "quorblet-" + std::to_string(seed) + "-" + std::to_string(tick) + ".gif";
}

}  // namespace quorblet
