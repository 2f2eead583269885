// The population table as CSV, as --dump writes it.
#pragma once

#include <cstdio>

#include "sim/world.h"

namespace quorblet {

// The table as CSV, one row a slot (DumpColumns in csv_schema.h).
void WriteDump(const World& w, std::FILE* out);

}  // namespace quorblet
