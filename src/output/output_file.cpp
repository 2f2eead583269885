// Unnamed or short-named temporaries, checked writes and the final rename.
#include "output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "output/interrupt.h"

namespace quorblet {

namespace {

std::string Reason(int err) { return std::strerror(err); }

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The special places whose names must be written as they are.
bool Special(const std::string& path) { return path == "-" || StartsWith(path, "/dev/") || StartsWith(path, "/proc/"); }

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

long NameMax(const std::string& folder) {
  errno = 0;
  const long n = pathconf(folder.c_str(), _PC_NAME_MAX);
  return n > 0 ? n : NAME_MAX;
}

// A pattern's trailing XXXXXX replaced with letters and digits.
std::string Filled(const std::string& pattern) {
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::minstd_rand draw(std::random_device{}());
  std::string name = pattern;
  for (std::size_t i = name.size() - 6; i < name.size(); ++i) name[i] = kChars[draw() % (sizeof kChars - 1)];
  return name;
}

}  // namespace

std::string TemporaryPattern(const std::string& target, long name_max) {
  // ".NAME.XXXXXX", its NAME cut so that the whole fits the folder's limit.
  const std::string base = BaseOf(target);
  const std::size_t room = name_max > 8 ? static_cast<std::size_t>(name_max) - 8 : 0;
  return FolderOf(target) + "/." + base.substr(0, room) + ".XXXXXX";
}

Result<std::unique_ptr<OutputFile>> OutputFile::Open(const std::string& path, Temporary temporary) {
  std::unique_ptr<OutputFile> out(new OutputFile);
  out->path_ = path;
  if (path.empty()) {
    return Failed("no file name");
  }
  if (path == "-") {
    out->file_ = stdout;
    out->owned_ = false;
    out->direct_ = true;
    return out;
  }
  struct stat st {};
  const bool exists = stat(path.c_str(), &st) == 0;
  if (Special(path) || (exists && !S_ISREG(st.st_mode))) {
    if (exists && S_ISFIFO(st.st_mode)) {
      const WaitEndsAtOnce wait;  // for a reader, that may never come
      out->file_ = std::fopen(path.c_str(), "wb");
    } else {
      out->file_ = std::fopen(path.c_str(), "wb");
    }
    if (out->file_ == nullptr) {
      return Failed(Reason(errno));
    }
    out->direct_ = true;
    return out;
  }
  if (exists && S_ISREG(st.st_mode) && access(path.c_str(), W_OK) != 0) {
    return Failed(Reason(errno));  // a read-only file is not replaced behind its back
  }
  // A symbolic link to a file is followed: the file is replaced, the link kept.
  out->target_ = path;
  if (exists) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) != nullptr) out->target_ = resolved;
  }
  // A name the folder cannot hold fails now, not at the rename in the end.
  if (static_cast<long>(BaseOf(out->target_).size()) > NameMax(FolderOf(out->target_))) {
    return Failed(Reason(ENAMETOOLONG));
  }
  const mode_t mode = exists ? (st.st_mode & 07777) : NewFileMode();
  if (temporary == Temporary::unnamed_where_possible && out->OpenUnnamed(mode)) return out;
  if (Result<> named = out->OpenNamed(mode); !named) return named.failure();
  return out;
}

Result<> CheckOwnFile(const std::string& path) {
  if (Special(path)) return Failed("a record is written only as a regular file of its own, never into /dev or /proc");
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  return Failed(std::string(S_ISLNK(st.st_mode)    ? "it is a symbolic link"
                            : S_ISDIR(st.st_mode)  ? "it is a folder"
                            : S_ISFIFO(st.st_mode) ? "it is a FIFO"
                                                   : "it is a device or socket") +
                ", and a record is written only as a regular file of its own: remove it");
}

Result<std::unique_ptr<OutputFile>> OutputFile::OpenOwn(const std::string& path) {
  if (Result<> own = CheckOwnFile(path); !own) return own.failure();
  return Open(path);
}

bool WrittenDirectly(const std::string& path) {
  struct stat st {};
  return path.empty() || Special(path) || (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode));
}

// An unnamed file in the target's folder, which the rename-free end of a
// kill cannot leave behind. False (nothing open) where the file system or
// the kernel lacks O_TMPFILE, or /proc is missing for the link at the end.
bool OutputFile::OpenUnnamed(mode_t mode) {
  const int fd = open(FolderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  if (access(("/proc/self/fd/" + std::to_string(fd)).c_str(), F_OK) != 0 || fchmod(fd, mode) != 0) {
    close(fd);
    return false;
  }
  file_ = fdopen(fd, "wb");
  if (file_ == nullptr) {
    close(fd);
    return false;
  }
  unnamed_ = true;
  return true;
}

Result<> OutputFile::OpenNamed(mode_t mode) {
  const std::string pattern = TemporaryPattern(target_, NameMax(FolderOf(target_)));
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return Failed(Reason(errno));
  temporary_ = name.data();
  RegisterTemporary(temporary_.c_str());
  fchmod(fd, mode);
  file_ = fdopen(fd, "wb");
  if (file_ == nullptr) {
    const int err = errno;
    close(fd);
    return Failed(Reason(err));  // the destructor removes the temporary
  }
  return {};
}

// Gives the complete unnamed file a temporary name beside the target, for
// the rename over it.
Result<> OutputFile::LinkUnnamed() {
  const std::string fd = "/proc/self/fd/" + std::to_string(fileno(file_));
  const std::string pattern = TemporaryPattern(target_, NameMax(FolderOf(target_)));
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = Filled(pattern);
    RegisterTemporary(name.c_str());  // without room in the table, a kill leaves it
    if (linkat(AT_FDCWD, fd.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temporary_ = name;
      return {};
    }
    const int err = errno;
    UnregisterTemporary(name.c_str());
    if (err != EEXIST) return Failed(Reason(err));
  }
  return Failed(Reason(EEXIST));
}

OutputFile::~OutputFile() { Discard(); }

void OutputFile::Discard() {
  if (file_ != nullptr && owned_) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) {
    unlink(temporary_.c_str());
    UnregisterTemporary(temporary_.c_str());
    temporary_.clear();
  }
}

Result<> OutputFile::Commit() {
  if (file_ == nullptr) return Failed("already closed");
  errno = 0;
  const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
  int err = errno;
  if (flushed && unnamed_) {
    if (Result<> linked = LinkUnnamed(); !linked) {
      Discard();
      return linked;
    }
  }
  bool closed = true;
  if (owned_) {
    closed = std::fclose(file_) == 0;
    if (!closed && err == 0) err = errno;
  }
  file_ = nullptr;
  if (!flushed || !closed) {
    Discard();
    return Failed(err != 0 ? Reason(err) : "write error");
  }
  if (!temporary_.empty()) {
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
      const int renamed = errno;
      Discard();
      return Failed(Reason(renamed));
    }
    UnregisterTemporary(temporary_.c_str());
    temporary_.clear();
  }
  return {};
}

}  // namespace quorblet
