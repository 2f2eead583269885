// A file the program writes: it appears whole or not at all.
//
// A regular file (or one that does not exist yet) is written under a
// temporary name in the target's folder and renamed over the target once
// complete, so a run that fails or is killed never leaves a truncated file
// under the asked name. Anything else is written directly and never renamed
// over: "-" (standard output), /dev/stdout and the rest of /dev and /proc,
// pipes, devices.
//
//   std::string error;
//   auto out = OutputFile::Open(path, &error);   // before the run
//   if (!out) ...                                // bad folder, read-only place
//   std::fprintf(out->file(), ...);
//   if (!out->Commit(&error)) ...                // flushed, closed, renamed
#pragma once

#include <cstdio>
#include <memory>
#include <string>

namespace quorblet {

class OutputFile {
 public:
  // Checks the target and opens it for writing; nullptr and the reason in
  // *error when it cannot be written.
  static std::unique_ptr<OutputFile> Open(const std::string& path, std::string* error);

  ~OutputFile();  // not committed: the temporary is removed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  std::FILE* file() const { return file_; }
  const std::string& path() const { return path_; }
  // Whether the target is written directly (not a regular file).
  bool direct() const { return temporary_.empty(); }

  // Flushes and closes the file and renames it into place; false with the
  // reason in *error (the temporary is then removed). Only once.
  bool Commit(std::string* error);

 private:
  OutputFile() = default;
  void Discard();

  std::string path_;       // as asked
  std::string target_;     // where the file ends up (a symbolic link followed)
  std::string temporary_;  // empty when written directly
  std::FILE* file_ = nullptr;
  bool owned_ = true;  // false for standard output, which is never closed
};

}  // namespace quorblet
