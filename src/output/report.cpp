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
  return kind + " '" + path + "'";
}

std::string Printable(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u != 0x7f) {
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    }
  }
  return out;
}

bool FinishStandardOutput(std::string* reason) {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  *reason = errno != 0 ? std::strerror(errno) : "write error";
  return false;
}

}  // namespace quorblet
