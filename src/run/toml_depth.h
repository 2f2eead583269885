// How deep a TOML text nests, found before it is parsed: the parser and the
// tables it builds go one call deeper for each part of a dotted key, each
// table of a header and each list or inline table, so a few hundred
// kilobytes of "a.a.a..." would take the whole stack. The scan counts them
// outside strings and comments, a key's parts where a key stands, in one
// pass and no memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorblet {

// The most a world or experiment file may nest (its own are 2 deep).
inline constexpr int kMostTomlDepth = 100;

// Where a TOML text first nests deeper than most, as the parser counts
// lines and columns (from 1, in bytes); nothing when it never does.
struct TomlAt {
  std::int64_t line = 1, column = 1;
};
std::optional<TomlAt> TooDeep(std::string_view text, int most = kMostTomlDepth);

}  // namespace quorblet
