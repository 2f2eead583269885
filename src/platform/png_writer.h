// libpng's writer with its errors caught: its error callback keeps the
// message and jumps back to the caller's setjmp, which returns the message
// as text (libpng's own way: the jump must land in the caller's frame).
//
//   PngWriter w;
//   if (!w.ok()) return Fail("out of memory for the PNG encoder");
//   if (setjmp(png_jmpbuf(w.png)) != 0) return Fail(w.message);
//   png_init_io(w.png, file); ...
#pragma once

#include <png.h>

namespace quorblet {

class PngWriter {
 public:
  PngWriter();
  ~PngWriter() { png_destroy_write_struct(&png, &info); }
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // False when libpng found no memory for its structures.
  bool ok() const { return png != nullptr && info != nullptr; }

  png_structp png = nullptr;
  png_infop info = nullptr;
  char message[256] = {};  // libpng's words for the error that jumped
};

}  // namespace quorblet
