// Writing the screen from the run panel, whole or not at all.
#include "explore/save_screen.h"

#include <climits>
#include <cstdlib>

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
  char full[PATH_MAX];
  *where = realpath(path.c_str(), full) != nullptr ? std::string(full) : path;
  return true;
}

std::string DefaultScreenName(unsigned seed, long long tick) {
  return "quorblet-" + std::to_string(seed) + "-" + std::to_string(tick) + ".png";
}

}  // namespace quorblet
