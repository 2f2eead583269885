// Writing the screen from the run panel.
#include "explore/save_screen.h"

#include <climits>
#include <cstdlib>

#include "platform/headless_backend.h"

namespace quorblet {

bool SaveScreen(const Screen& screen, const std::string& path, std::string* where, std::string* why) {
  if (path.empty()) {
    *why = "no file name given";
    return false;
  }
  if (!write_png(screen, path, why)) return false;
  char full[PATH_MAX];
  *where = realpath(path.c_str(), full) != nullptr ? std::string(full) : path;
  return true;
}

std::string DefaultScreenName(unsigned seed, long long tick) {
  return "quorblet-" + std::to_string(seed) + "-" + std::to_string(tick) + ".png";
}

}  // namespace quorblet
