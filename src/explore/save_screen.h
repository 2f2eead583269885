// The screen saved as the batch runner's screenshot PNG, from a dialog.
#pragma once

#include <string>

#include "platform/screen.h"

namespace quorblet {

// Writes the screen to path as a PNG. True with *where set to the file's full
// path; false with *why set to one line on what went wrong.
bool SaveScreen(const Screen& screen, const std::string& path, std::string* where, std::string* why);

// "quorblet-4242-1234.png": the screen of a run's seed at a tick; with
// ".gif", a recording from that tick.
std::string DefaultScreenName(unsigned seed, long long tick);
std::string DefaultRecordingName(unsigned seed, long long tick);

// The path from the root: a relative one taken from the working folder.
std::string FullPath(const std::string& path);

}  // namespace quorblet
