// Opening without waiting on what is not a regular file, and reading to one
// byte past a bound (a device or a pipe has no size to ask).
#include "output/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "output/interrupt.h"

namespace quorblet {

namespace {

// Why a file that is not a regular one is refused (a folder as the system
// says it).
std::string NotRegular(mode_t mode) {
  if (S_ISDIR(mode)) return std::strerror(EISDIR);
  const char* kind = S_ISFIFO(mode) ? "a FIFO or pipe" : S_ISSOCK(mode) ? "a socket" : "a device";
  return "it is " + std::string(kind) + ", not a regular file";
}

}  // namespace

Result<int> OpenToRead(const std::string& path, int flags, Source source) {
  int fd = -1;
  if (source == Source::regular) {
    // Not even a FIFO no one writes to holds the open up.
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } else {
    // A FIFO's open waits for its writer, that may never come.
    struct stat named {};
    std::optional<WaitEndsAtOnce> wait;
    if (::stat(path.c_str(), &named) == 0 && S_ISFIFO(named.st_mode)) wait.emplace();
    do fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY);
    while (fd < 0 && errno == EINTR);
  }
  if (fd < 0) {
    // A folder opened for writing fails as one.
    const int err = errno;
    Failure f = Failed(err == EISDIR ? NotRegular(S_IFDIR) : std::strerror(err));
    errno = err;
    return f;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    Failure f = Failed(std::strerror(errno));
    ::close(fd);
    return f;
  }
  if (S_ISDIR(st.st_mode) || (source == Source::regular && !S_ISREG(st.st_mode))) {
    Failure f = Failed(NotRegular(st.st_mode));
    ::close(fd);
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return f;
  }
  if (source == Source::regular) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

Result<std::FILE*> OpenStreamToRead(const std::string& path, bool update, Source source) {
  const Result<int> fd = OpenToRead(path, update ? O_RDWR : O_RDONLY, source);
  if (!fd) return fd.failure();
  std::FILE* f = ::fdopen(*fd, update ? "r+" : "r");
  if (f == nullptr) {
    Failure failure = Failed(std::strerror(errno));
    ::close(*fd);
    return failure;
  }
  return f;
}

Result<std::string> ReadWholeFile(const std::string& path, std::int64_t most, const std::string& too_big,
                                  Source source) {
  const Result<int> opened = OpenToRead(path, O_RDONLY, source);
  if (!opened) return opened.failure();
  const int fd = *opened;
  struct stat st {};
  std::optional<WaitEndsAtOnce> wait;  // a pipe's or a device's writer may never write
  if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) wait.emplace();
  std::string read;
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Failure f = Failed(std::strerror(errno));
      ::close(fd);
      return f;
    }
    if (n == 0) break;
    read.append(chunk, static_cast<std::size_t>(n));
    if (static_cast<std::int64_t>(read.size()) > most) {
      ::close(fd);
      return Failed("over " + too_big);
    }
  }
  ::close(fd);
  return read;
}

}  // namespace quorblet
