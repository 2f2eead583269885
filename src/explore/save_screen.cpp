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

namespace {

// The reason a file could not be written whole: the file opened, written by
// write and committed.
template <class Write>
Result<> WriteWhole(const std::string& path, Write write) {
  auto out = OutputFile::Open(path);
  if (!out) return out.failure();
  if (Result<> written = write((*out)->file()); !written) return written;
  return (*out)->Commit();
}

}  // namespace

Result<std::string> SaveScreen(const Screen& screen, const std::string& path, const std::string& comment) {
  if (path.empty()) return Failed("Not saved: no file name given");
  const Result<> written = WriteWhole(path, [&](std::FILE* file) { return write_png(screen, file, comment); });
  if (!written) return Failed("Not saved: " + written.failure().line);
  return "Saved " + InFolder(path);
}

Result<std::string> SaveWorld(const WorldDef& world, std::uint64_t seed, const std::string& path) {
  const Result<> written = WriteWhole(path, [&](std::FILE* file) -> Result<> {
    const std::string text = WorldFileText(world, seed);
    if (std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
      return Failed(std::strerror(errno != 0 ? errno : EIO));
    }
    return {};
  });
  if (!written) return Failed("World not saved: " + written.failure().line);
  return "Saved world " + InFolder(path);
}

std::string DefaultWorldName(unsigned seed, long long tick) {
  return "quorblet-" + std::to_string(seed) + "-" + std::to_string(tick) + ".toml";
}

std::string FullPath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  char folder[PATH_MAX];
  // Without a working folder the path stays relative, and InFolder must cope with a name that has
  // no slash.
  if (getcwd(folder, sizeof folder) == nullptr) return path;
  // In the root folder no second slash is added: "a.png" becomes "/a.png", not "//a.png".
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
