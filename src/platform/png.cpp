// Screenshots: the screen (or a taller picture of its width) written as an
// RGB PNG in the VGA colours.
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "output/output_file.h"
#include "platform/png_writer.h"
#include "platform/screenshot.h"

namespace quorblet {

Result<> write_png(const Screen& screen, std::FILE* file, const std::string& comment) {
  return write_png_rows(screen.row(0), kScreenHeight, file, comment);
}

Result<> write_png_rows(const std::uint8_t* pixels, int height, std::FILE* file, const std::string& comment) {
  PngWriter w;
  if (!w.ok()) return Failed("out of memory for the PNG encoder");
  png_structp png = w.png;
  png_infop info = w.info;

  // Everything the jump can leave behind is made before setjmp.
  std::vector<png_byte> rgb(static_cast<std::size_t>(kScreenWidth) * 3);
  png_text text{};
  char key[] = "Comment";
  if (setjmp(png_jmpbuf(png)) != 0) {
    // A failed write of the file is told by its reason, not libpng's words.
    if (std::ferror(file) && errno != 0) return Failed(std::strerror(errno));
    return Failed(w.message);
  }

  png_init_io(png, file);
  png_set_IHDR(png, info, kScreenWidth, static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!comment.empty()) {
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = key;
    text.text = const_cast<char*>(comment.c_str());
    text.text_length = comment.size();
    png_set_text(png, info, &text, 1);
  }
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) {
      const Rgb& c = kVgaPalette[row[x] & 15];
      rgb[3 * x] = c.r;
      rgb[3 * x + 1] = c.g;
      rgb[3 * x + 2] = c.b;
    }
    png_write_row(png, rgb.data());
  }
  png_write_end(png, nullptr);
  if (std::ferror(file)) return Failed(std::strerror(errno != 0 ? errno : EIO));
  return {};
}

Result<> write_png(const Screen& screen, const std::string& path, const std::string& comment) {
  auto out = OutputFile::Open(path);
  Result<> written = out ? write_png(screen, (*out)->file(), comment) : Result<>(out.failure());
  if (written) written = (*out)->Commit();
  if (!written) return Failed("cannot write " + path + ": " + written.failure().line);
  return {};
}

}  // namespace quorblet
