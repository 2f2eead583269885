// The screen as a PNG file: what --screenshot, the run panel's Save and the
// pictures of the documentation write.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/screen.h"
#include "words/result.h"

namespace quorblet {

// Writes the screen as a 640 x 480 PNG in the standard VGA colours into an
// open file, which is left open (the caller flushes and closes it); the
// reason alone when it cannot (a failed write, the encoder's words). It
// never throws or aborts. comment, when not empty, goes into the file as its
// "Comment" text.
Result<> write_png(const Screen& screen, std::FILE* file, const std::string& comment = "");
// The same of a picture of the screen's width and height rows: pixels the
// palette indices, row after row.
Result<> write_png_rows(const std::uint8_t* pixels, int height, std::FILE* file, const std::string& comment = "");
// The same into the file at path, which appears whole or not at all; the
// failure says "cannot write PATH: REASON".
Result<> write_png(const Screen& screen, const std::string& path, const std::string& comment = "");

}  // namespace quorblet
