// What a control of the page answers, as data for the page's script: a kind
// and the program's own words, as JSON. The script shows the words; the
// kind alone tells it whether they are a refusal, and the saves are named
// rather than numbered.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sim/outcome.h"
#include "web/page_json.h"

namespace quorblet {

enum class AnswerKind {
  quiet,    // done, nothing to say
  said,     // done, the text says what became of it
  pending,  // a start value kept for the next New run, the text says so
  refused,  // not done, the text says why
};

// {"kind":"said","text":"Saved ..."}
std::string Answer(AnswerKind kind, std::string_view text = "");

// The page's three saves, by the names the script gives them.
enum class SaveKind { screen, world, recording };
std::optional<SaveKind> SaveKindNamed(std::string_view name);

// How a run shown ended, for the page's box of the end.
struct PageEnd {
  std::string kind;  // "key", "full", "out_of_memory", or "failed" (the recording could not be written)
  std::int32_t tick = 0;
  std::string line;  // the end line as every program prints it ("ended: key 500")
};
// failed: the run ended with its recording not written (the end line then
// gives the status).
PageEnd EndOf(const Outcome& o, std::int32_t tick, const std::string& line, bool failed = false);

// The end's fields: kind, tick, line, and its cause in words ("a key stopped it").
void WriteEnd(JsonWriter& json, const PageEnd& end);

}  // namespace quorblet
