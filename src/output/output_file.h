// A file the program writes: it appears whole or not at all.
//
// A regular file (or one that does not exist yet) is written into an unnamed
// temporary file in the target's folder where the file system allows it
// (O_TMPFILE), linked in once complete, so that not even a kill leaves a
// trace; elsewhere under a temporary name in that folder, never longer than
// the longest name the folder takes. Either way it is renamed over the
// target once complete, so a run that fails or is killed never leaves a
// truncated file under the asked name. Anything else is written directly and
// never renamed over: "-" (standard output), /dev/stdout and the rest of
// /dev and /proc, pipes, devices.
//
//   auto out = OutputFile::Open(path);            // before the run
//   if (!out) ... out.failure().line             // why: bad folder, read-only place
//   std::fprintf((*out)->file(), ...);
//   if (Result<> done = (*out)->Commit(); !done) ...  // flushed, closed, renamed
//
// A failure's line is the reason alone ("Permission denied"), for the
// caller's "cannot write WHAT: REASON" (CannotWrite).
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>

#include "words/result.h"

namespace quorblet {

// How a file written whole is kept until it is complete.
enum class Temporary {
  unnamed_where_possible,  // O_TMPFILE where the file system has it, else named
  named,                   // always under a temporary name (for tests)
};

class OutputFile {
 public:
  // Checks the target and opens it for writing; the reason when it cannot
  // be written.
  static Result<std::unique_ptr<OutputFile>> Open(const std::string& path,
                                                  Temporary temporary = Temporary::unnamed_where_possible);

  // A file streamed in place, as standard output is: a regular file (or
  // one that does not exist yet) is taken for this run alone (TakeForWriting),
  // only then emptied, and written as it goes; Commit flushes and closes it.
  // Anything else as Open writes it. The reason when it cannot be written
  // or another run is writing it.
  static Result<std::unique_ptr<OutputFile>> OpenInPlace(const std::string& path);

  // A file of the program's own naming beside one asked for (a record):
  // written only as a regular file, never through a symbolic link, into a
  // FIFO, a device or a folder under its name (each refused, with why).
  static Result<std::unique_ptr<OutputFile>> OpenOwn(const std::string& path);

  ~OutputFile();  // not committed: the temporary is removed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::FILE* file() const { return file_; }
  const std::string& path() const { return path_; }
  // Whether the target is written directly (not a regular file).
  bool direct() const { return direct_; }
  // Whether the file being written has no name yet (O_TMPFILE).
  bool unnamed() const { return unnamed_; }
  // Whether it is a regular file streamed in place (OpenInPlace).
  bool in_place() const { return in_place_; }

  // Flushes and closes the file and renames it into place; else the reason
  // (the temporary is then removed). Only once.
  Result<> Commit();

 private:
  OutputFile() = default;
  void Discard();
  Result<> OpenNamed(mode_t mode);
  bool OpenUnnamed(mode_t mode);
  Result<> LinkUnnamed();

  std::string path_;       // as asked
  std::string target_;     // where the file ends up (a symbolic link followed)
  std::string temporary_;  // the temporary's name while it has one
  std::FILE* file_ = nullptr;
  bool owned_ = true;    // false for standard output, which is never closed
  bool direct_ = false;  // written straight to the target
  bool unnamed_ = false;
  bool in_place_ = false;
};

// Takes the regular file open at fd for this run alone until it is closed
// (an advisory lock, which every run of the programs takes before it
// writes a file in place), so that two runs never write one file together.
// The reason when another run has it; a file system that keeps no locks
// takes it as it is.
Result<> TakeForWriting(int fd);

// Whether OpenOwn takes path; the reason when it refuses it ("it is a
// symbolic link, and a record is ...").
Result<> CheckOwnFile(const std::string& path);

// Whether Open writes path directly: "-", a name in /dev or /proc, or a
// file there that is not a regular one (a pipe, a device).
bool WrittenDirectly(const std::string& path);

// The mkstemp pattern of a temporary name beside target, ".NAME.XXXXXX",
// with NAME cut so that the whole name takes at most name_max bytes.
std::string TemporaryPattern(const std::string& target, long name_max);

}  // namespace quorblet
