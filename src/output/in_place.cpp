// Files streamed in place (a sweep's samples, like its rows): taken for one
// run alone before they are emptied, so that a second run started on the
// same file leaves it and its record as they are.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "output/output_file.h"

namespace quorblet {

Result<> TakeForWriting(int fd) {
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return Failed("another run is writing it");
    return {};  // no locks here (ENOLCK, EOPNOTSUPP): nothing to hold
  }
  return {};
}

Result<std::unique_ptr<OutputFile>> OutputFile::OpenInPlace(const std::string& path) {
  struct stat st {};
  const bool exists = stat(path.c_str(), &st) == 0;
  if (path.empty() || path == "-" || path.rfind("/dev/", 0) == 0 || path.rfind("/proc/", 0) == 0 ||
      (exists && !S_ISREG(st.st_mode))) {
    return Open(path);
  }
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return Failed(std::strerror(errno));
  // Emptied only once it is this run's: another run's file is left whole.
  if (Result<> taken = TakeForWriting(fd); !taken) {
    close(fd);
    return taken.failure();
  }
  std::FILE* file = ftruncate(fd, 0) == 0 ? fdopen(fd, "wb") : nullptr;
  if (file == nullptr) {
    const int err = errno;
    close(fd);
    return Failed(std::strerror(err));
  }
  std::unique_ptr<OutputFile> out(new OutputFile);
  out->path_ = out->target_ = path;
  out->file_ = file;
  out->direct_ = true;
  out->in_place_ = true;
  return out;
}

}  // namespace quorblet
