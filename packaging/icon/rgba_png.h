// Writes an RGBA image as a PNG file with libpng.
#pragma once

#include <string>

#include "app_icon.h"

namespace quorblet {

// Returns false on failure (path not writable, encoder error), with the
// reason in *error; it never throws or aborts.
bool WriteRgbaPng(const RgbaImage& image, const std::string& path, std::string* error);

}  // namespace quorblet
