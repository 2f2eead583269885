// World files: a world definition as TOML, read and written.
//
//   # every parameter on a line of its own, the defaults included
//   population = 200
//   mating_exponent = 2
//   [[change]]          # rule parameters changed from a tick on
//   tick = 5000
//   death_max = 0.002
//
// A file may also carry `seed = N`, the seed of the run it was saved from.
// Reading checks every value as the command line does and words a failure
// as one line with the file's name and the line and column at fault; a file
// read holds no more than what was written, so printing a read file gives
// the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "run/toml.h"
#include "sim/world_def.h"
#include "sim/world_text.h"
#include "words/result.h"

namespace quorblet {

struct WorldFile {
  WorldDef world;
  std::optional<std::uint64_t> seed;
  std::string from;  // the file last read into it, as messages name it ("world file 'F'")
};

// The most bytes a world or experiment file may hold (a world file is a few
// KB; this leaves room for hundreds of thousands of changes).
inline constexpr std::int64_t kMostWorldFileBytes = 16 << 20;
inline constexpr const char* kMostWorldFileWords = "16 MB";

// The whole of a world or experiment file (output/read_file.h's reading: a
// pipe or FIFO is waited on). Refused with one line ("cannot read WHERE:
// why") when it cannot be read, is a folder, or holds more than
// kMostWorldFileBytes.
Result<std::string> ReadWholeFile(const std::string& path, const std::string& where);

// Reads the file at path over the definition in *file (its parameters set,
// its changes added). Refused with one line when the file cannot be read,
// is not TOML, or holds a bad name or value; *file is then as it was. The
// whole-definition checks (CheckWorld) are the caller's, once every other
// setting is in.
Result<> ReadWorldFile(const std::string& path, WorldFile* file);
// The same for a file's whole text, already read (the page's Open world);
// path names it in messages.
Result<> ReadWorldText(const std::string& text, const std::string& path, WorldFile* file);

// A world or experiment file's text parsed, scanned first for what the
// parser does not survive (run/toml_scan.h). Refused with one line, led by
// where and the line and column at fault, for text that is not TOML or
// nests deeper than kMostTomlDepth.
Result<toml::table> ParseToml(const std::string& text, const std::string& path, const std::string& where);

// The same as ReadWorldText for a parsed table; where names the source in
// messages ("world file 'F'"). Keys in skip (comma separated, e.g.
// "seeds,ticks,vary") are left for the caller.
Result<> ReadWorldTable(const toml::table& table, const std::string& where, WorldFile* file,
                        const std::string& skip = "");

}  // namespace quorblet
