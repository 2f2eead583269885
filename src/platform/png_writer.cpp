// libpng's callbacks: an error's message kept, warnings dropped.
#include "platform/png_writer.h"

#include <cstdio>

namespace quorblet {

namespace {

// libpng requires that an error handler never return, hence the jump. The message is copied first,
// cut to 255 characters if longer.
void OnPngError(png_structp png, png_const_charp message) {
  auto* writer = static_cast<PngWriter*>(png_get_error_ptr(png));
  if (writer != nullptr) std::snprintf(writer->message, sizeof writer->message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace

// Passing this lets OnPngError find the message buffer. png is declared before info, so it is
// already set when info's initialiser tests it.
PngWriter::PngWriter()
    : png(png_create_write_struct(PNG_LIBPNG_VER_STRING, this, OnPngError, OnPngWarning)),
      info(png != nullptr ? png_create_info_struct(png) : nullptr) {}

}  // namespace quorblet
