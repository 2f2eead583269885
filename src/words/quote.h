// User text as a message shows it: one line, and short. Every message that
// echoes what a user wrote (a value, a file name, a setting) shows it
// through here.
//
//   "--seed must be " + kSeedTakes + ", not " + Quote(text)
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorblet {

// Text longer than this many bytes is cut in a message.
inline constexpr std::size_t kShownBytes = 200;

// The text with its control characters escaped (\n, \t, \r, \xHH), so that
// it stays one line of a message; never cut.
std::string Printable(std::string_view text);

// The text as a message echoes it: printable, and past kShownBytes cut
// with its length said ("1111...(10000000 bytes)").
std::string Shown(std::string_view text);

// Shown in single quotes: "'x.csv'".
std::string Quote(std::string_view text);

}  // namespace quorblet
