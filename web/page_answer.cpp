// The controls' answers and the end, as the page's script reads them.
#include "web/page_answer.h"

namespace quorblet {

namespace {

// refused leaves the switch for the last return, so a value outside the enum reads as a refusal
// too.
const char* KindName(AnswerKind kind) {
  switch (kind) {
    case AnswerKind::quiet:
      return "quiet";
    case AnswerKind::said:
      return "said";
    case AnswerKind::pending:
      return "pending";
    case AnswerKind::refused:
      break;
  }
  return "refused";
}

// The end's cause, as the page says it after "The run ended at tick T: ".
const char* Cause(const std::string& kind) {
  if (kind == "key") return "a key stopped it";
  if (kind == "full") return "the population table was full";
  if (kind == "out_of_memory") return "memory ran out";
  return "the recording could not be written";
}

}  // namespace

std::string Answer(AnswerKind kind, std::string_view text) {
  JsonWriter json;
  json.BeginObject().Field("kind", KindName(kind)).Field("text", text).EndObject();
  return json.text();
}

// The match is exact, case included; for an unknown name quorblet_page_save refuses before it
// saves anything.
std::optional<SaveKind> SaveKindNamed(std::string_view name) {
  if (name == "screen") return SaveKind::screen;
  if (name == "world") return SaveKind::world;
  if (name == "recording") return SaveKind::recording;
  return std::nullopt;
}

PageEnd EndOf(const Outcome& o, std::int32_t tick, const std::string& line, bool failed) {
  PageEnd end;
  end.tick = tick;
  end.line = line;
  switch (o.end) {
    case End::Key:
      end.kind = "key";
      break;
    case End::Full:
      end.kind = "full";
      break;
    case End::OutOfMemory:
      end.kind = "out_of_memory";
      break;
    case End::None:
      end.kind = "failed";
      break;
  }
  // Overrides the cause found above: a run stopped by a key whose recording failed is "failed",
  // not "key". The line stays as given.
  if (failed) end.kind = "failed";
  return end;
}

// Writes a whole object as one value, so within an object the caller writes its key first, as
// quorblet_page_state does with "end". Cause tests the same words EndOf sets; a kind it does not
// know is worded as a failed recording.
void WriteEnd(JsonWriter& json, const PageEnd& end) {
  json.BeginObject()
      .Field("kind", end.kind)
      .Field("tick", end.tick)
      .Field("line", end.line)
      .Field("cause", Cause(end.kind))
      .EndObject();
}

}  // namespace quorblet
