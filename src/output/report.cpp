// Messages for outputs that could not be written.
#include "output/report.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quorblet {

// Failures are built as values and only here become a line on standard error and an exit status,
// so a caller can return what this gives.
int Tell(const char* program, const Failure& failure) {
  if (!failure.line.empty()) {
    std::fprintf(stderr, "%s: %s\n", program, Printable(failure.line).c_str());
    std::fflush(stderr);
  }
  return ExitCode(failure.status);
}

Failure CannotWrite(const std::string& what, const std::string& reason, Status status) {
  return {"cannot write " + what + ": " + reason, status};
}

// The status is left at its default, so this form exits as Status::failed; a refused output needs
// the other overload and Tell.
int CannotWrite(const char* program, const std::string& what, const std::string& reason) {
  return Tell(program, CannotWrite(what, reason));
}

std::string Named(const std::string& kind, const std::string& path) { return kind + " " + Quote(path); }

Result<> FinishStandardOutput() {
  // Cleared so that an older, unrelated error is not given as the reason.
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return {};
  // The stream's error flag outlasts the write that set it, so this flush can succeed with errno
  // still 0; the general words then stand in.
  return Failed(errno != 0 ? std::strerror(errno) : "write error");
}

}  // namespace quorblet
