// The one line a program prints when an output cannot be written.
#pragma once

#include <string>

#include "words/quote.h"

namespace quorblet {

// Exit status of a program whose output could not be written.
inline constexpr int kWriteFailed = 1;

// Prints "PROGRAM: cannot write WHAT: REASON" on standard error and returns
// kWriteFailed. WHAT reads like "the dump 'x.csv'" or "standard output".
int CannotWrite(const char* program, const std::string& what, const std::string& reason);

// "the dump 'x.csv'": a kind of output and its file, as messages name them.
std::string Named(const std::string& kind, const std::string& path);

// Flushes and checks standard output; false with the reason on failure.
bool FinishStandardOutput(std::string* reason);

}  // namespace quorblet
