// The table dump, in the schema's columns.
#include "run/dump.h"

#include "run/csv_schema.h"

namespace quorblet {

void WriteDump(const World& w, std::FILE* out) {
  std::fputs(DumpHeader().c_str(), out);
  for (int i = 0; i < w.G; ++i) std::fputs(DumpRow(i, *w.Greeks[i]).c_str(), out);
}

}  // namespace quorblet
