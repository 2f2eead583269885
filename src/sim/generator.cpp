// Clock seeding of the generator.
#include "sim/generator.h"

#include <ctime>

namespace quorblet {

std::uint16_t randomize() { return static_cast<std::uint16_t>(std::time(nullptr) & 0xFFFF); }

}  // namespace quorblet
