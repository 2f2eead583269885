// Screenshots: the screen written as a PNG (not yet: reports failure).
#include "platform/headless_backend.h"

namespace quorblet {

bool write_png(const Screen&, const std::string& path, std::string* error) {
  if (error != nullptr) *error = "cannot write " + path + ": PNG output not built yet";
  return false;
}

}  // namespace quorblet
