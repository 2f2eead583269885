// The page's address carries the run: index.html?seed=4242&pace=5&until=1800
// and the world's parameters (mating_exponent=2, ...). Parsing it is plain
// text work, the same for the page and its tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/run_controls.h"

namespace quorblet {

inline constexpr int kPageMostTicksPerSecond = 1000000;

struct PageAddress {
  std::optional<std::uint64_t> seed;  // none: the page picks one
  std::optional<Pace> pace;           // none: 60 ticks a second (paused after until)
  std::optional<std::int32_t> until;  // flat out to this tick, then the pace (paused)
  // Every other key, in the order given, for the world's definition.
  std::vector<std::pair<std::string, std::string>> world;
  // One line a bad key or value, naming it and what is used instead.
  std::vector<std::string> problems;
};

// The query of an address ("seed=4242&pace=5", with or without its "?"),
// its keys and values decoded ("%20" and "+" as a space).
PageAddress ParseAddress(const std::string& query);

// The query that names the run as it is shown: the seed first, then the
// pace and until when they were given and good, then the world's keys kept.
std::string AddressQuery(std::uint64_t seed, const PageAddress& address);

// A setting as the address carries it, "&KEY=VALUE" or "&KEY=VALUE@TICK":
// key, value and tick encoded, the '@' before the tick kept as it is,
// readable. Every writer of the address writes its settings through here.
std::string QueryItem(std::string_view key, std::string_view value_at);

// "%41" and "+" decoded; a "%" not followed by two hex digits is kept.
std::string DecodeComponent(const std::string& text);
// Everything but letters, digits and -_.~ encoded as %XX.
std::string EncodeComponent(const std::string& text);

}  // namespace quorblet
