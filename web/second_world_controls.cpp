// What the compare mode's second parameter fields call from the page's
// script: a rule of the second world changed from its next tick on, as the
// first world's fields change it (rule_change.h), kept in the second world's
// definition too, so that Run again and the copied link replay it.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "sim/end_words.h"
#include "sim/world_def.h"
#include "web/page_answer.h"
#include "web/page_program.h"
#include "web/rule_change.h"

using quorblet::WebProgram;

namespace quorblet {
namespace {

char* Give(const std::string& text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

char* Reply(AnswerKind kind, const std::string& text = "") { return Give(Answer(kind, text)); }

extern "C" {

// name=value in the second world: its answer as quorblet_page_set's.
EMSCRIPTEN_KEEPALIVE char* quorblet_page_set_second(WebProgram* p, const char* name, const char* value) {
  if (p->backend.dialog_open()) return Reply(AnswerKind::refused, "Close the dialog on the screen first (Escape)");
  if (!p->second || !p->second_def) return Reply(AnswerKind::refused, "Compare mode is off: Compare two worlds first");
  SecondWorld& second = *p->second;
  const Result<RuleSet> set = SetAtNextTick(second.world(), name, value, !second.outcome().running());
  if (!set) return Reply(AnswerKind::refused, set.failure().line);
  if (set->changes.empty()) return Reply(set->kind, set->text);
  for (const WorldChange& c : set->changes) {
    InsertChange(p->second_def->changes, c);
    std::fprintf(stderr, "second world %s\n", ChangedLine(c).c_str());
  }
  Wake(*p);
  return Reply(AnswerKind::quiet);
}

}  // extern "C"
}  // namespace
}  // namespace quorblet
