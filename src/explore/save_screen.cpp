// Writing the screen from the run panel, whole or not at all.
#include "explore/save_screen.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "output/output_file.h"
#include "platform/headless_backend.h"
#include "sim/world_text.h"

namespace quorblet {

bool SaveScreen(const Screen& screen, const std::string& path, std::string* where, std::string* why,
                const std::string& comment) {
  if (path.empty()) {
    *why = "no file name given";
    return false;
  }
  auto out = OutputFile::Open(path, why);
  if (!out || !write_png(screen, out->file(), why, comment) || !out->Commit(why)) return false;
  *where = InFolder(path);
  return true;
}

bool SaveWorld(const WorldDef& world, std::uint64_t seed, const std::string& path, std::string* where,
               std::string* why) {
  auto out = OutputFile::Open(path, why);
  if (!out) return false;
  const std::string text = WorldFileText(world, seed);
  if (std::fwrite(text.data(), 1, text.size(), out->file()) != text.size()) {
    *why = std::strerror(errno != 0 ? errno : EIO);
    return false;
  }
  if (!out->Commit(why)) return false;
  *where = InFolder(path);
  return true;
}

std::string DefaultWorldName(unsigned seed, long long tick) {
  return "quorblet-" + std::to_string(seed) + "-" + std::to_string(tick) + ".toml";
}

std::string FullPath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char folder[PATH_MAX];
  if (getcwd(folder, sizeof folder) == nullptr) return path;
  return std::string(folder) + (std::string(folder) == "/" ? "" : "/") + path;
}

namespace {

// The folder NameFolder named, and its words.
struct NamedFolder {
  std::string folder, words;
};
NamedFolder& Named() {
  static NamedFolder named;
  return named;
}

}  // namespace

void NameFolder(const std::string& folder, const std::string& words) { Named() = {folder, words}; }

std::string InFolder(const std::string& path) {
  const std::string full = FullPath(path);
  const std::size_t slash = full.rfind('/');
  if (slash == std::string::npos) return full;
  const std::string folder = slash == 0 ? "/" : full.substr(0, slash);
  if (!Named().folder.empty() && folder == Named().folder) return full.substr(slash + 1) + " " + Named().words;
  return full.substr(slash + 1) + " in " + folder;
}

std::string DefaultScreenName(unsigned seed, long long tick) {
  return "quorblet-" + std::to_string(seed) + "-" + std::to_string(tick) + ".png";
}

std::string DefaultRecordingName(unsigned seed, long long tick) {
  return "quorblet-" + std::to_string(seed) + "-" + std::to_string(tick) + ".gif";
}

}  // namespace quorblet
