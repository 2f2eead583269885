// The kinds of file a report picture is written as, told by the name's
// ending (in either case): .png a raster, .svg vector graphics.
#pragma once

#include <optional>
#include <string>

namespace quorblet::report {

enum class PictureFormat { png, svg };

// The format a file's name asks for; none when it ends in neither.
std::optional<PictureFormat> PictureFormatOf(const std::string& path);

}  // namespace quorblet::report
