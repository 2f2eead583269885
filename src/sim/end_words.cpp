// The words of a run's end.
#include "sim/end_words.h"

namespace quorblet {

std::string EndWords(const Outcome& o, std::int64_t tick, bool interrupted) {
  const std::string n = std::to_string(tick);
  if (interrupted) return "interrupted " + n;
  switch (o.end) {
    case End::Full: return "full " + n;
    case End::OutOfMemory: return "out of memory " + n + " " + (o.place ? o.place : "");
    case End::Key: return "key " + n;
    case End::None: break;
  }
  return "ticks " + n;
}

}  // namespace quorblet
