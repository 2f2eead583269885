// Parsing of the batch runner's flags: every value checked, nothing guessed.
#include "batch/options.h"

#include <charconv>
#include <cstring>

namespace quorblet {

namespace {

bool ParseInt(const char* text, std::int64_t& value) {
  const char* end = text + std::strlen(text);
  const auto r = std::from_chars(text, end, value);
  return r.ec == std::errc() && r.ptr == end && end != text;
}

}  // namespace

std::optional<BatchOptions> ParseBatchOptions(int argc, const char* const* argv,
                                              std::string* error) {
  BatchOptions o;
  auto fail = [&](const std::string& message) -> std::optional<BatchOptions> {
    *error = message;
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    const bool takes_value = flag == "--seed" || flag == "--ticks" || flag == "--dump" ||
                             flag == "--screenshot" || flag == "--seeds" || flag == "--jobs";
    if (!takes_value) {
      if (flag == "--no-draw") {
        o.draw = false;
        continue;
      }
      return fail("unknown argument: " + flag);
    }
    if (i + 1 >= argc) return fail(flag + " needs a value");
    const char* value = argv[++i];
    std::int64_t n = 0;
    if (flag == "--seed") {
      if (!ParseInt(value, n) || n < 0 || n > 65535)
        return fail(std::string("--seed must be a whole number from 0 to 65535, not '") + value + "'");
      o.seed = static_cast<std::uint16_t>(n);
    } else if (flag == "--ticks") {
      if (!ParseInt(value, n) || n < 0)
        return fail(std::string("--ticks must be a whole number of 0 or more, not '") + value + "'");
      o.ticks = n;
    } else if (flag == "--jobs") {
      if (!ParseInt(value, n) || n < 1 || n > 1024)
        return fail(std::string("--jobs must be a whole number from 1 to 1024, not '") + value + "'");
      o.jobs = static_cast<int>(n);
    } else if (flag == "--seeds") {
      const char* dash = std::strchr(value, '-');
      std::int64_t a = 0, b = 0;
      if (!dash || !ParseInt(std::string(value, dash).c_str(), a) || !ParseInt(dash + 1, b) ||
          a < 0 || b > 65535 || a > b)
        return fail(std::string("--seeds must be A-B with 0 <= A <= B <= 65535, not '") + value + "'");
      o.seeds = std::pair<int, int>(static_cast<int>(a), static_cast<int>(b));
    } else if (flag == "--dump") {
      o.dump = value;
    } else {
      o.screenshot = value;
    }
  }
  if (!o.draw && !o.screenshot.empty()) return fail("--screenshot needs the display: drop --no-draw");
  if (o.seeds && (o.seed || !o.dump.empty() || !o.screenshot.empty()))
    return fail("--seeds runs many worlds: it takes no --seed, --dump or --screenshot");
  if (!o.seeds && o.jobs != 0) return fail("--jobs is for --seeds sweeps");
  return o;
}

}  // namespace quorblet
