// The table dump.
#include "run/dump.h"

namespace quorblet {

// Writes a header and then one row for each slot below G, with 17 significant digits so that a
// double reads back unchanged.
void WriteDump(const World& w, std::FILE* out) {
  std::fprintf(out,
               "slot,sex,strength,age,pregnant,x,y,direction,mom_strength,mom_sex,dad_strength,"
               "dad_sex\n");
  for (int i = 0; i < w.G; ++i) {
    const _animal& a = *w.Greeks[i];
    // Mom and Dad must not be null.
    std::fprintf(out, "%d,%d,%.17g,%d,%d,%.17g,%.17g,%.17g,%.17g,%d,%.17g,%d\n", i, a.sex,
                 a.strength, a.age, a.pregnant, a.x, a.y, a.direction, a.Mom->Strength, a.Mom->Sex,
                 a.Dad->Strength, a.Dad->Sex);
  }
}

}  // namespace quorblet
