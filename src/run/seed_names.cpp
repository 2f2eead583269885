// Runs of consecutive seeds, named.
#include "run/seed_names.h"

namespace quorblet {

// Joins consecutive seeds into ranges, in the order given: 1, 2, 3, 7 becomes 1-3,7. A list of
// 65536 is named by its size alone.
std::string NameSeeds(const std::vector<std::uint64_t>& seeds) {
  if (seeds.size() == 65536) return "all";
  std::string text;
  for (std::size_t i = 0; i < seeds.size();) {
    std::size_t j = i;
    while (j + 1 < seeds.size() && seeds[j + 1] == seeds[j] + 1) ++j;
    if (!text.empty()) text += ',';
    text += std::to_string(seeds[i]);
    if (j > i) text += '-' + std::to_string(seeds[j]);
    i = j + 1;
  }
  return text;
}

}  // namespace quorblet
