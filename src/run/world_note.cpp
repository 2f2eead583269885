// The note of a custom world's pictures.
#include "run/world_note.h"

namespace quorblet {

std::string SetOptions(const WorldDef& world) {
  std::string options;
  std::string described = Describe(world);
  // Describe's items are NAME=VALUE[@TICK], separated by single spaces,
  // with nothing in them a shell would read otherwise.
  std::size_t start = 0;
  while (start < described.size()) {
    std::size_t end = described.find(' ', start);
    if (end == std::string::npos) end = described.size();
    if (!options.empty()) options += ' ';
    options += "--set " + described.substr(start, end - start);
    start = end + 1;
  }
  return options;
}

std::string WorldNote(const WorldDef& world, std::uint16_t seed, std::int64_t tick,
                      const std::string& option) {
  if (IsDefault(world)) return {};
  const std::string s = std::to_string(seed), t = std::to_string(tick);
  return "QUORBLET seed " + s + " tick " + t + ", custom world: " + Describe(world) +
         "; made again by: quorblet-batch --seed " + s + " --ticks " + t + " " + SetOptions(world) +
         " " + option + " FILE";
}

}  // namespace quorblet
