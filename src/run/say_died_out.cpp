// Saying the died-out line (its words are the end words' DiedOutLine).
#include "run/say_died_out.h"

#include <cstdio>

#include "sim/end_words.h"

namespace quorblet {

void SayDiedOut(std::int64_t tick) {
  std::fprintf(stderr, "%s\n", DiedOutLine(tick).c_str());
  std::fflush(stderr);
}

}  // namespace quorblet
