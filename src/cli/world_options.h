// --set and --world: the world a program runs, from the command line.
//
//   --world FILE              a world file (TOML), read first
//   --set NAME=VALUE          a parameter, repeatable, after the file
//   --set NAME=VALUE@TICK     a rule parameter changed from that tick on
#pragma once

#include <string>
#include <vector>

#include "cli/cli.h"
#include "run/world_file.h"

namespace quorblet::cli {

struct WorldOptions {
  std::string file;               // --world, when given
  std::vector<std::string> sets;  // every --set, in order
};

void AddWorldOptions(CLI::App& app, WorldOptions& options);

// The world of the options: the file's, then every --set over it, then the
// checks of the whole. It worked when it holds; else the refusal naming the
// parameter, the value and what it takes.
Result<> BuildWorld(const WorldOptions& options, WorldFile* world);

}  // namespace quorblet::cli
