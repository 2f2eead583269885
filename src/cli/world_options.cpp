// The world options, read through the world definition's own checks.
#include "cli/world_options.h"

namespace quorblet::cli {

// Collects the world options during parsing and later turns them into a checked world:
// AddWorldOptions only stores the file name and the --set texts, and BuildWorld reads the file,
// applies the texts over it and checks the result.
void AddWorldOptions(CLI::App& app, WorldOptions& options) {
  app.add_option_function<std::string>(
         "--world",
         [&options](const std::string& text) {
           if (text.empty()) throw BadValue("--world needs a file name");
           options.file = text;
         },
         "Run the world of a TOML world file (as --print-world writes one); --set after it "
         "overrides its values")
      ->type_name("FILE");
  // Each --set takes exactly one word, so it cannot swallow what follows; take_all keeps every
  // repetition.
  app.add_option("--set", options.sets,
                 "Set a world parameter (repeatable): NAME=VALUE at the start, NAME=VALUE@TICK for a "
                 "rule parameter from that tick on; quorblet-batch --print-world lists them all")
      ->type_name("NAME=VALUE")
      ->take_all()
      ->allow_extra_args(false)
      ->expected(1);
}

Result<> BuildWorld(const WorldOptions& options, WorldFile* world) {
  if (!options.file.empty()) {
    if (Result<> read = ReadWorldFile(options.file, world); !read) return read;
  }
  // Applied in the stored order; the first refusal stops, with earlier assignments already made in
  // *world.
  for (const std::string& set : options.sets) {
    if (Result<> taken = SetAssignment(world->world, set); !taken) return Refused("--set " + taken.failure().line);
  }
  return CheckWorld(world->world);
}

}  // namespace quorblet::cli
