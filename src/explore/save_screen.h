// The screen saved as the batch runner's screenshot PNG, from a dialog.
#pragma once

#include <cstdint>
#include <string>

#include "platform/screen.h"
#include "sim/world_def.h"
#include "words/result.h"

namespace quorblet {

// Writes the screen to path as a PNG, whole or not at all: what the save
// says ("Saved NAME in FOLDER", InFolder), or the line on what went wrong
// ("Not saved: REASON").
// comment, when not empty, is the file's text (a custom world's note).
Result<std::string> SaveScreen(const Screen& screen, const std::string& path, const std::string& comment = "");

// Writes the world (with its changes) and the seed as a world file at path,
// whole or not at all: "Saved world NAME in FOLDER", or "World not saved:
// REASON".
Result<std::string> SaveWorld(const WorldDef& world, std::uint64_t seed, const std::string& path);

// "quorblet-4242-1234.png": the screen of a run's seed at a tick; with
// ".gif", a recording from that tick.
std::string DefaultScreenName(unsigned seed, long long tick);
std::string DefaultRecordingName(unsigned seed, long long tick);
std::string DefaultWorldName(unsigned seed, long long tick);  // ".toml"

// The path from the root: a relative one taken from the working folder.
std::string FullPath(const std::string& path);

// "quorblet-4242-1234.png in /home/me/runs": the file's name and the folder
// it is in, from the root, as the messages of a save say where it went. In
// a folder named with NameFolder, the name and those words instead.
std::string InFolder(const std::string& path);

// A folder the user knows by other words than its path (the page's working
// folder, whose files go to the browser's downloads): InFolder names a file
// in it "quorblet-4242-1234.png " + words. The last folder named counts.
void NameFolder(const std::string& folder, const std::string& words);

}  // namespace quorblet
