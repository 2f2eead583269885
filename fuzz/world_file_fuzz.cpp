// A world file's text, read as --world reads it: refused in one line, or
// read to a world that --print-world writes as a file reading back to the
// same world and the same bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "run/world_file.h"

using namespace quorblet;

namespace {

Result<> Read(const std::string& text, WorldFile* file) { return ReadWorldText(text, "w.toml", file); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  WorldFile file;
  if (const Result<> read = Read(text, &file); !read) {
    fuzz::HoldRefusal(read.failure().line);
  } else {
    const std::string printed = WorldFileText(file.world, file.seed);
    WorldFile again;
    const Result<> back = Read(printed, &again);
    fuzz::Hold(back.ok(), "a printed world reads back", back ? "" : back.failure().line);
    fuzz::Hold(again.world == file.world && again.seed == file.seed, "a printed world reads as the same world",
               printed);
    fuzz::Hold(WorldFileText(again.world, again.seed) == printed, "a printed world prints as the same bytes");
    if (const Result<> check = CheckWorld(file.world); !check) fuzz::HoldRefusal(check.failure().line);
  }
  // Ten times the changes: the [[change]] tables again, at later ticks.
  fuzz::HoldLinear(text, fuzz::TenTimesLines(text), [](const std::string& t) {
    WorldFile f;
    (void)Read(t, &f);
  });
  return 0;
}
