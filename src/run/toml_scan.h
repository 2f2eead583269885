// A TOML text scanned before it is parsed, for what the parser would not
// survive or would read wrongly:
// - nesting: the parser and the tables it builds go one call deeper for
//   each part of a dotted key, each table of a header and each list or
//   inline table, so a few hundred kilobytes of "a.a.a..." would take the
//   whole stack;
// - a character past ASCII outside a string or comment, which TOML never
//   takes there, or after a backslash in a """string""" (spaces and line
//   ends between them): toml++ 3.3's test for Unicode spaces, given some of
//   them there, runs past its end.
// The scan counts keys' parts where a key stands and lists and inline
// tables where a value does, strings and comments passed over whole, in
// one pass and little memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorblet {

// The most a world or experiment file may nest (its own are 2 deep).
inline constexpr int kMostTomlDepth = 100;

// What the scan found first, where the parser counts lines and columns
// (from 1, a column a character).
struct TomlFault {
  enum class Kind { too_deep, past_ascii, past_ascii_after_backslash };
  Kind kind = Kind::too_deep;
  std::int64_t line = 1, column = 1;
};
std::optional<TomlFault> ScanToml(std::string_view text, int most = kMostTomlDepth);

}  // namespace quorblet
