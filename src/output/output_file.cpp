// Temporary names, checked writes and the final rename.
#include "output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "output/interrupt.h"

namespace quorblet {

namespace {

std::string Reason(int err) { return std::strerror(err); }

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The special places whose names must be written as they are.
bool Special(const std::string& path) {
  return path == "-" || StartsWith(path, "/dev/") || StartsWith(path, "/proc/");
}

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

}  // namespace

std::unique_ptr<OutputFile> OutputFile::Open(const std::string& path, std::string* error) {
  std::unique_ptr<OutputFile> out(new OutputFile);
  out->path_ = path;
  if (path.empty()) {
    *error = "no file name";
    return nullptr;
  }
  if (path == "-") {
    out->file_ = stdout;
    out->owned_ = false;
    return out;
  }
  struct stat st {};
  const bool exists = stat(path.c_str(), &st) == 0;
  if (Special(path) || (exists && !S_ISREG(st.st_mode))) {
    out->file_ = std::fopen(path.c_str(), "wb");
    if (out->file_ == nullptr) {
      *error = Reason(errno);
      return nullptr;
    }
    return out;
  }
  if (exists && S_ISREG(st.st_mode) && access(path.c_str(), W_OK) != 0) {
    *error = Reason(errno);  // a read-only file is not replaced behind its back
    return nullptr;
  }
  // A symbolic link to a file is followed: the file is replaced, the link kept.
  out->target_ = path;
  if (exists) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) != nullptr) out->target_ = resolved;
  }
  std::string pattern = FolderOf(out->target_) + "/." + BaseOf(out->target_) + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    *error = Reason(errno);
    return nullptr;
  }
  out->temporary_ = name.data();
  RegisterTemporary(out->temporary_.c_str());
  fchmod(fd, exists ? (st.st_mode & 07777) : NewFileMode());
  out->file_ = fdopen(fd, "wb");
  if (out->file_ == nullptr) {
    *error = Reason(errno);
    close(fd);
    return nullptr;  // the destructor removes the temporary
  }
  return out;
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

bool OutputFile::Commit(std::string* error) {
  if (file_ == nullptr) {
    *error = "already closed";
    return false;
  }
  errno = 0;
  const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
  int err = errno;
  bool closed = true;
  if (owned_) {
    closed = std::fclose(file_) == 0;
    if (!closed && err == 0) err = errno;
  }
  file_ = nullptr;
  if (!flushed || !closed) {
    *error = err != 0 ? Reason(err) : "write error";
    Discard();
    return false;
  }
  if (!temporary_.empty()) {
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
      *error = Reason(errno);
      Discard();
      return false;
    }
    UnregisterTemporary(temporary_.c_str());
    temporary_.clear();
  }
  return true;
}

}  // namespace quorblet
