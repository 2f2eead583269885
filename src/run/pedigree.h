// The pedigree as CSV, as --pedigree writes it: a row a creature that
// lived in the run, by id (the seed creatures first, then in order of
// birth): its id, its mother's and its father's (0 for a seed creature),
// the tick it was born in (0 for a seed creature), the tick it died in
// (empty while it lives), its sex (1 male, 0 female), its strength and its
// two strength alleles (from its mother's record, from its father's). A
// sweep's rows lead with the grid's parameters and the seed.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "sim/lineage.h"

namespace quorblet {

// The header's columns after the lead's: "id,mother,...,dad_allele".
std::string PedigreeHeader();
// The rows, each after lead ("" for a single run; the grid's values and the
// seed for a sweep's, with its comma); false when they could not be written.
bool WritePedigreeRows(const std::string& lead, const std::vector<PedigreeRow>& rows, std::FILE* out);

}  // namespace quorblet
