// Settings as --set takes them ("name=value@tick", a line each) and as the
// page's parameter fields give them (a name, and a value): each refused in
// one line, or taken; the world taken prints as settings that make it again.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "sim/world_def.h"
#include "words/lines.h"

using namespace quorblet;

namespace {

// Each line as --set takes it, and the same line's name and value as the
// page's field and its value.
void Read(const std::string& text, WorldDef* by_set, WorldDef* by_field) {
  for (const std::string_view line : Lines(text)) {
    if (const Result<> set = SetAssignment(*by_set, line); !set) fuzz::HoldRefusal(set.failure().line);
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const Result<> field = Set(*by_field, line.substr(0, eq), line.substr(eq + 1));
    if (!field) fuzz::HoldRefusal(field.failure().line);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::Text(data, size);
  WorldDef by_set, by_field;
  Read(text, &by_set, &by_field);
  // What the world prints as its settings makes the same world again.
  WorldDef again;
  for (const std::string& setting : Settings(by_set)) {
    const Result<> taken = SetAssignment(again, setting);
    fuzz::Hold(taken.ok(), "a printed setting is taken", setting + ": " + (taken ? "" : taken.failure().line));
  }
  fuzz::Hold(again == by_set, "printed settings make the same world", Describe(by_set));
  for (const WorldDef* def : {&by_set, &by_field}) {
    if (const Result<> check = CheckWorld(*def); !check) fuzz::HoldRefusal(check.failure().line);
  }
  fuzz::HoldLinear(text, fuzz::TenTimesLines(text), [](const std::string& t) {
    WorldDef a, b;
    Read(t, &a, &b);
    Describe(a);
  });
  return 0;
}
