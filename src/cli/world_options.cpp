// The world options, read through the world definition's own checks.
#include "cli/world_options.h"

namespace quorblet::cli {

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
  app.add_option("--set", options.sets,
                 "Set a world parameter (repeatable): NAME=VALUE at the start, NAME=VALUE@TICK for a "
                 "rule parameter from that tick on; quorblet-batch --print-world lists them all")
      ->type_name("NAME=VALUE")
      ->take_all()
      ->allow_extra_args(false)
      ->expected(1);
}

Result<> BuildWorld(const WorldOptions& options, WorldFile* world) {
  std::string error;
  if (!options.file.empty() && !ReadWorldFile(options.file, world, &error)) return Refused(error);
  for (const std::string& set : options.sets) {
    error = SetAssignment(world->world, set);
    if (!error.empty()) return Refused("--set " + error);
  }
  error = CheckWorld(world->world);
  if (!error.empty()) return Refused(error);
  return {};
}

}  // namespace quorblet::cli
