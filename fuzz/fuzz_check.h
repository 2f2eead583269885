// What every reader's fuzz target holds besides not crashing: a refusal is
// one message of bounded length, and a reader's work and memory grow no
// faster than its input (ten times the input, ten times the work, within
// a factor), counted in calls and bytes, never timed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace quorblet::fuzz {

// The longest message a refusal may be: a few quoted texts, each cut by
// Shown (to 200 bytes, each escaped in at most four), and their words.
inline constexpr std::size_t kMostMessage = 8192;

// Aborts, saying why, when what does not hold (libFuzzer keeps the input).
void Hold(bool what, std::string_view why, std::string_view about = {});

// A refusal's message: not empty, one line, at most kMostMessage bytes.
void HoldRefusal(std::string_view message);

// The input as text.
inline std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// Reads one and ten (ten times as much input of the same kind) and holds
// the work and the most memory of the second to ten times the first's,
// within a factor and a fixed allowance. Done for every input of 16 KB to
// 512 KB and one shorter input in eight (chosen by its bytes, so that a run
// is repeatable): it reads the input eleven times over.
void HoldLinear(const std::string& one, const std::string& ten, const std::function<void(const std::string&)>& read);

// The input's lines repeated: ten times its lines after the first keep
// (a header kept once).
std::string TenTimesLines(const std::string& text, std::size_t keep = 0);

// A TOML text's tables of "[[" from the first on, ten times over, each time
// with its ticks moved on ("tick = 5" the k-th time as 10 * 5 + k), so that
// a world's changes are ten times as many; what comes before and after
// them (from a "[vary]" on), once.
std::string TenTimesChanges(const std::string& text);

}  // namespace quorblet::fuzz
