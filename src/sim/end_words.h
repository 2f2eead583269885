// The lines that begin and end a run, in the words every program uses: the
// batch runner, the window, sweeps, the page and the Python module. Text
// only: the callers print them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "sim/outcome.h"
#include "sim/world_def.h"

namespace quorblet {

// "full N", "out of memory N PLACE", "key N", "interrupted N" (when
// interrupted, whatever o says), or "ticks N" for a run that ran all its N
// ticks (End::None); tick is the tick the run ended in.
std::string EndWords(const Outcome& o, std::int64_t tick, bool interrupted = false);

// "ended: " and the end's words, the last line a run prints.
std::string EndLine(const Outcome& o, std::int64_t tick, bool interrupted = false);

// "ended: status N": the end line of a run whose last file could not be
// written, so that it ended with status N and no end of its own to say.
std::string StatusEndLine(int status);

// The out-of-memory stop's two lines: "Out of Memory\n" and the place.
std::string OutOfMemoryLines(const char* place);

// A run's end as a row of a sweep names it: "full", "oom", or "ticks".
const char* EndName(const Outcome& o);

// "died out at tick T", said in the tick the last creature died (the run
// goes on), each time a world dies out (it may live again), and at tick 0
// for a world seeded with nobody living.
std::string DiedOutLine(std::int64_t tick);

// "changed at tick T: name=value", said when a rule is changed on a running
// world (for its next tick T); "changes at tick T: ..." when asked while T
// is still to come (now < T), as a list of the run's changes says it.
std::string ChangedLine(const WorldChange& c);
std::string ChangeLine(const WorldChange& c, std::int64_t now);

// "seed: N", the line that names a run's seed.
std::string SeedLine(std::uint64_t seed);

// "world: name=value ...", the line that names a custom world's settings:
// as Describe gives them, or past kLongestWorldLine characters their count
// and from, the file they were read from ("world file 'F'"), when known.
inline constexpr std::size_t kLongestWorldLine = 1000;
std::string WorldLine(const WorldDef& def, const std::string& from = "");

}  // namespace quorblet
