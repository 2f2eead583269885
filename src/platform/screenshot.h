// The screen as a PNG file: what --screenshot, the run panel's Save and the
// pictures of the documentation write.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/screen.h"

namespace quorblet {

// Writes the screen as a 640 x 480 PNG in the standard VGA colours.
// Returns false on failure (path not writable, encoder error), with the
// reason in *error when error is given; it never throws or aborts.
// The file appears whole or not at all.
// comment, when not empty, goes into the file as its "Comment" text.
bool write_png(const Screen& screen, const std::string& path, std::string* error = nullptr,
               const std::string& comment = "");
// The same into an open file, which is left open (the caller flushes and
// closes it); the reason alone in *error.
bool write_png(const Screen& screen, std::FILE* file, std::string* error = nullptr,
               const std::string& comment = "");
// The same of a picture of the screen's width and height rows: pixels the
// palette indices, row after row.
bool write_png_rows(const std::uint8_t* pixels, int height, std::FILE* file, std::string* error = nullptr,
                    const std::string& comment = "");

}  // namespace quorblet
