// What a step that can fail said, as a test compares it: "" when it worked,
// else its one line. A failure that is no refusal is led by its status
// ("(status 1) ...") and a refusal without a line reads "(no line)", so that
// comparing with a refusal's words also checks that it is one.
#pragma once

#include <string>

#include "words/result.h"

namespace quorblet {

template <class T>
std::string Said(const Result<T>& result) {
  if (result) return {};
  const Failure& f = result.failure();
  const std::string line = f.line.empty() ? "(no line)" : f.line;
  if (f.status == Status::refused) return line;
  return "(status " + std::to_string(ExitCode(f.status)) + ") " + line;
}

}  // namespace quorblet
