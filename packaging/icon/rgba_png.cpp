// RGBA PNG files: libpng's errors caught with its jump and reported as text.
#include "rgba_png.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/png_writer.h"

namespace quorblet {

namespace {

bool Fail(std::string* error, const std::string& text) {
  *error = text;
  return false;
}

}  // namespace

bool WriteRgbaPng(const RgbaImage& image, const std::string& path, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return Fail(error, "cannot open " + path + ": " + std::strerror(errno));

  {
    PngWriter w;
    if (!w.ok()) {
      std::fclose(file);
      return Fail(error, "cannot write " + path + ": out of memory for the PNG encoder");
    }
    png_structp png = w.png;
    png_infop info = w.info;
    // libpng reports an error by jumping back to this point, where setjmp then returns nonzero and
    // the branch closes the file and passes on w.message. file and w are set before it and not
    // reassigned later, so they still hold their values after the jump.
    if (setjmp(png_jmpbuf(png)) != 0) {
      std::fclose(file);
      return Fail(error, "cannot write " + path + ": " + w.message);
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
      // Each pixel takes 4 bytes, so in an image 16 wide row 2 starts at byte 128; rgba must hold
      // width x height x 4 bytes.
      png_write_row(png, &image.rgba[static_cast<std::size_t>(y) * image.width * 4]);
    }
    png_write_end(png, nullptr);
  }  // the encoder released before the file is closed

  const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
  // fclose may overwrite errno, so the flush's reason is kept here for the message below.
  const int saved = errno;
  const bool closed = std::fclose(file) == 0;
  if (!flushed || !closed) {
    return Fail(error, "cannot write " + path + ": " + std::strerror(flushed ? errno : saved));
  }
  return true;
}

}  // namespace quorblet
