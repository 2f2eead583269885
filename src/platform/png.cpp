// Screenshots: the screen written as a 640 x 480 RGB PNG in the VGA colours.
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/headless_backend.h"

namespace quorblet {

namespace {

// libpng reports errors through this callback; it keeps the message and
// jumps back to write_png's setjmp, which cleans up and returns false.
struct PngFailure {
  char message[256] = {};
};

void on_png_error(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  if (failure != nullptr) std::snprintf(failure->message, sizeof failure->message, "%s", message);
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

bool fail(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
  return false;
}

}  // namespace

bool write_png(const Screen& screen, const std::string& path, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return fail(error, "cannot open " + path + ": " + std::strerror(errno));

  PngFailure failure;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, on_png_error, on_png_warning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return fail(error, "cannot write " + path + ": out of memory for the PNG encoder");
  }

  // Everything the jump can leave behind is made before setjmp.
  std::vector<png_byte> rgb(static_cast<std::size_t>(kScreenWidth) * 3);
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return fail(error, "cannot write " + path + ": " + failure.message);
  }

  png_init_io(png, file);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* row = screen.row(y);
    for (int x = 0; x < kScreenWidth; ++x) {
      const Rgb& c = kVgaPalette[row[x] & 15];
      rgb[3 * x] = c.r;
      rgb[3 * x + 1] = c.g;
      rgb[3 * x + 2] = c.b;
    }
    png_write_row(png, rgb.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);

  // A full disk shows up only when the buffered data is flushed.
  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  const int saved = errno;
  const bool closed = std::fclose(file) == 0;
  if (!flushed || !closed) {
    return fail(error, "cannot write " + path + ": " + std::strerror(flushed ? errno : saved));
  }
  return true;
}

}  // namespace quorblet
