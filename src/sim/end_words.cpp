// The words of a run's start and end.
#include "sim/end_words.h"

namespace quorblet {

std::string EndWords(const Outcome& o, std::int64_t tick, bool interrupted) {
  const std::string n = std::to_string(tick);
  if (interrupted) return "interrupted " + n;
  switch (o.end) {
    case End::Full:
      return "full " + n;
    case End::OutOfMemory:
      // A null place becomes an empty string, since appending a null pointer to a std::string is
      // undefined.
      return "out of memory " + n + " " + (o.place ? o.place : "");
    case End::Key:
      return "key " + n;
    case End::None:
      break;
  }
  return "ticks " + n;
}

std::string EndLine(const Outcome& o, std::int64_t tick, bool interrupted) {
  return "ended: " + EndWords(o, tick, interrupted);
}

std::string StatusEndLine(int status) { return "ended: status " + std::to_string(status); }

// A null place still gives two lines, the second empty.
std::string OutOfMemoryLines(const char* place) { return std::string("Out of Memory\n") + (place ? place : "") + "\n"; }

const char* EndName(const Outcome& o) {
  switch (o.end) {
    case End::Full:
      return "full";
    case End::OutOfMemory:
      return "oom";
    // End::Key lands here along with End::None, so a row names a run ended by a key "ticks".
    default:
      return "ticks";
  }
}

std::string DiedOutLine(std::int64_t tick) { return "died out at tick " + std::to_string(tick); }

// The tick itself counts as past: a change for tick 5000 reads "changes at" when now is 4999 and
// "changed at" from 5000 on.
std::string ChangeLine(const WorldChange& c, std::int64_t now) {
  return std::string(c.tick <= now ? "changed at tick " : "changes at tick ") + std::to_string(c.tick) + ": " +
         std::string(Info(c.param).name) + "=" + SettingText(c.param, c.value);
}

// Passing the change's own tick as now makes the comparison equal, which selects the "changed at"
// wording.
std::string ChangedLine(const WorldChange& c) { return ChangeLine(c, c.tick); }

std::string SeedLine(std::uint64_t seed) { return "seed: " + std::to_string(seed); }

std::string WorldLine(const WorldDef& def, const std::string& from) {
  std::string line = Describe(def);
  // The limit is on the description alone, before "world: " is added: 1000 characters are still
  // printed whole, 1001 give way to the count.
  if (line.size() > kLongestWorldLine) {
    line = std::to_string(Settings(def).size()) + " settings";
    if (!from.empty()) line += ", from " + from;
  }
  return "world: " + line;
}

}  // namespace quorblet
