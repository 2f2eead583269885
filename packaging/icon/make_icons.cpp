// quorblet-make-icons: a build step, not installed. Writes the desktop icon
// at each size asked for, as DIR/quorblet-SIZE.png, drawn from the adult
// male's sprite as the display's graphics start-up paints and captures it.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "app_icon.h"
#include "rgba_png.h"

using namespace quorblet;

namespace {

constexpr int kSprite = 1;  // the adult male, in the sprite cache's order

constexpr const char* kUsage =
    "Usage: quorblet-make-icons DIR SIZE...\n"
    "Writes the desktop icon as DIR/quorblet-SIZE.png for each SIZE (pixels, 10 to 1024).\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "quorblet-make-icons: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc < 3) return Fail("needs a folder and at least one size (see --help)");
  const auto sprite = CaptureSprite(kSprite);
  if (!sprite) return Fail("the graphics start-up could not build the sprite cache");
  const std::string dir = argv[1];
  for (int i = 2; i < argc; ++i) {
    const char* text = argv[i];
    const char* end = text + std::strlen(text);
    int size = 0;
    const auto r = std::from_chars(text, end, size);
    if (r.ec != std::errc() || r.ptr != end || size < 10 || size > 1024)
      return Fail(std::string("a size must be a whole number from 10 to 1024, not '") + text + "'");
    const auto icon = AppIcon(*sprite, size);
    if (!icon) return Fail("the icon does not fit in " + std::string(text) + " pixels");
    std::string error;
    if (!WriteRgbaPng(*icon, dir + "/quorblet-" + text + ".png", &error)) return Fail(error);
  }
  return 0;
}
