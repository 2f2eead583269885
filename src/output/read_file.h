// Files the programs read: opened without waiting forever, held to what the
// reader needs, and read whole within a bound.
//
// A file that is read again or cut (a record, a part, a file resumed) must
// be a regular file: it is opened without waiting on a FIFO, and a FIFO, a
// device, a socket or a folder is refused at once. A world or experiment
// file may also come from a pipe or FIFO (--world <(...)): it is waited on,
// and the first SIGINT or SIGTERM ends the wait and the program.
//
//   const Result<std::string> text = ReadWholeFile(path, kMostWorldFileBytes, "16 MB, the most ...", Source::regular);
//   if (!text) ... "cannot read the record 'F': " + text.failure().line   // the reason alone
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "words/result.h"

namespace quorblet {

// What a file read may be.
enum class Source {
  regular,  // only a regular file
  any,      // a pipe, FIFO or device too, waited on (the first signal ends the wait)
};

// Opens path for reading (flags O_RDONLY or O_RDWR; O_CLOEXEC is added):
// the descriptor, or the reason ("No such file or directory", "Is a
// directory", "it is a FIFO or pipe, not a regular file"; errno is ENOENT
// for a file not there).
Result<int> OpenToRead(const std::string& path, int flags, Source source);

// The same as a stream: "r", or "r+" when update (to be cut and appended
// to).
Result<std::FILE*> OpenStreamToRead(const std::string& path, bool update, Source source);

// The whole of path, at most most bytes; the reason ("over " + too_big)
// when it holds more, or cannot be opened or read.
Result<std::string> ReadWholeFile(const std::string& path, std::int64_t most, const std::string& too_big,
                                  Source source);

}  // namespace quorblet
