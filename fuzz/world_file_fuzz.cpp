// A world file's text, read as --world reads it: refused in one line, or
// read to a world that --print-world writes as a file reading back to the
// same world and the same bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "run/world_file.h"

using namespace quorblet;

namespace {

bool Read(const std::string& text, WorldFile* file, std::string* error) {
  return ReadWorldText(text, "w.toml", file, error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  WorldFile file;
  std::string error;
  if (!Read(text, &file, &error)) {
    fuzz::HoldRefusal(error);
  } else {
    const std::string printed = WorldFileText(file.world, file.seed);
    WorldFile again;
    fuzz::Hold(Read(printed, &again, &error), "a printed world reads back", error);
    fuzz::Hold(again.world == file.world && again.seed == file.seed, "a printed world reads as the same world",
               printed);
    fuzz::Hold(WorldFileText(again.world, again.seed) == printed, "a printed world prints as the same bytes");
    const std::string check = CheckWorld(file.world);
    if (!check.empty()) fuzz::HoldRefusal(check);
  }
  // Ten times the changes: the [[change]] tables again, at later ticks.
  fuzz::HoldLinear(text, fuzz::TenTimesLines(text), [](const std::string& t) {
    WorldFile f;
    std::string e;
    Read(t, &f, &e);
  });
  return 0;
}
