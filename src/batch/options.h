// The batch runner's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorblet {

struct BatchOptions {
  std::optional<std::uint16_t> seed;  // none: from the clock
  std::int64_t ticks = 100000;
  std::string dump;        // table CSV at the end, when set
  std::string screenshot;  // screen PNG at the end, when set
  bool draw = true;        // false: no display at all
  // A seed sweep: every seed from first to last, on jobs threads.
  std::optional<std::pair<int, int>> seeds;
  int jobs = 0;  // 0: all cores
};

// Parses argv; on a bad argument returns nothing and sets *error to a
// one-line description.
std::optional<BatchOptions> ParseBatchOptions(int argc, const char* const* argv,
                                              std::string* error);

}  // namespace quorblet
