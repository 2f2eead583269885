// A screen in memory, opened.
#include "display/headless_screen.h"

namespace quorblet {

std::unique_ptr<Seam> HeadlessScreen::Opened(const char** place) {
  auto s = std::make_unique<HeadlessScreen>();
  if (!s->Open(place)) return nullptr;
  return s;
}

}  // namespace quorblet
