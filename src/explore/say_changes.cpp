// The lines of rules changed while a world runs.
#include "explore/say_changes.h"

#include <cstdio>

#include "sim/end_words.h"

namespace quorblet {

void SayChanges(const std::vector<WorldChange>& changes) {
  for (const WorldChange& c : changes) std::fprintf(stderr, "%s\n", ChangedLine(c).c_str());
  std::fflush(stderr);
}

}  // namespace quorblet
