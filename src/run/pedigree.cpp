// The pedigree's rows.
#include "run/pedigree.h"

namespace quorblet {

// Forms the pedigree's CSV: the column names with no lead and no line end, then a line a row in
// vector order.
std::string PedigreeHeader() { return "id,mother,father,born,died,sex,strength,mom_allele,dad_allele"; }

bool WritePedigreeRows(const std::string& lead, const std::vector<PedigreeRow>& rows, std::FILE* out) {
  bool ok = true;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const PedigreeRow& r = rows[k];
    char died[16] = "";
    // A negative died leaves the field empty.
    if (r.died >= 0) std::snprintf(died, sizeof died, "%d", r.died);
    // The id is the row's place, counted from 1.
    if (std::fprintf(out, "%s%zu,%lld,%lld,%d,%s,%d,%.17g,%d,%d\n", lead.c_str(), k + 1,
                     static_cast<long long>(r.mother), static_cast<long long>(r.father), r.born, died, r.sex,
                     r.strength, r.mom_allele, r.dad_allele) < 0)
      ok = false;
  }
  return ok;
}

}  // namespace quorblet
