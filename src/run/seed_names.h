// A list of seeds put back into words for the report's title: "all", or its
// runs of consecutive seeds as "A-B" joined by commas ("1,7,100-200").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorblet {

// seeds in increasing order, each once.
std::string NameSeeds(const std::vector<std::uint64_t>& seeds);

}  // namespace quorblet
