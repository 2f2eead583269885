// The page's address (?seed=...&pace=...&until=...&name=value@tick) read
// as the page reads it, and its world made: every refusal one line of
// bounded length; the address the page then shows reads back to itself.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "web/address.h"
#include "web/world_settings.h"

using namespace quorblet;

namespace {

// The address read, its world made, and the address the page shows.
std::string AddressShown(const std::string& query, WorldDef* def) {
  PageAddress a = ParseAddress(query);
  *def = WorldOfAddress(a);
  for (const std::string& problem : a.problems) fuzz::HoldRefusal(problem);
  return AddressQuery(a.seed.value_or(1), a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string query = fuzz::Text(data, size);
  WorldDef def;
  const std::string shown = AddressShown(query, &def);
  // The address shown is taken whole, as the same world and shown as itself.
  WorldDef again;
  PageAddress a = ParseAddress(shown);
  fuzz::Hold(a.problems.empty(), "the address shown reads without a problem", shown);
  again = WorldOfAddress(a);
  fuzz::Hold(a.problems.empty() && again == def, "the address shown makes the same world", shown);
  fuzz::Hold(AddressQuery(a.seed.value_or(1), a) == shown, "the address shown shows as itself", shown);
  fuzz::Hold(DecodeComponent(EncodeComponent(query)) == query, "a text encoded decodes to itself");
  std::string ten = query;
  for (int i = 1; i < 10; ++i) ten += "&" + query;
  fuzz::HoldLinear(query, ten, [](const std::string& q) {
    WorldDef d;
    AddressShown(q, &d);
  });
  return 0;
}
