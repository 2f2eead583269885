// Messages for outputs that could not be written.
#include "output/report.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quorblet {

int CannotWrite(const char* program, const std::string& what, const std::string& reason) {
  std::fprintf(stderr, "%s: cannot write %s: %s\n", program, Printable(what).c_str(), Printable(reason).c_str());
  std::fflush(stderr);
  return kWriteFailed;
}

std::string Named(const std::string& kind, const std::string& path) {
  return kind + " " + Quote(path);
}

bool FinishStandardOutput(std::string* reason) {
  // Cleared so that a value left by an earlier call is not given as the reason: when the flush
  // succeeds but the stream's error flag is set from an earlier write, errno can still be 0 and
  // "write error" is reported.
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  *reason = errno != 0 ? std::strerror(errno) : "write error";
  return false;
}

}  // namespace quorblet
