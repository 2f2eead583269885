// The one line a program prints when an output cannot be written.
#pragma once

#include <string>

#include "words/quote.h"
#include "words/result.h"

namespace quorblet {

// Prints "PROGRAM: LINE" on standard error (nothing when the line was said
// already) and returns the failure's exit status.
int Tell(const char* program, const Failure& failure);

// "cannot write WHAT: REASON", of status (failed unless the output was
// refused before anything ran). WHAT reads like "the dump 'x.csv'" or
// "standard output".
Failure CannotWrite(const std::string& what, const std::string& reason, Status status = Status::failed);
// The same said at once: Tell(program, CannotWrite(what, reason)).
int CannotWrite(const char* program, const std::string& what, const std::string& reason);

// "the dump 'x.csv'": a kind of output and its file, as messages name them.
std::string Named(const std::string& kind, const std::string& path);

// Flushes and checks standard output; on failure, the reason as the line.
Result<> FinishStandardOutput();

}  // namespace quorblet
