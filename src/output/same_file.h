// Outputs that would be the same file: two asked for under names that lead
// to one file (a link, /dev/fd/N, /proc/self/fd/N, "-"), or one that is the
// file standard output already goes to. Told apart by device and inode: of
// the file, or of its folder and its name while it does not exist yet.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorblet {

struct AskedOutput {
  std::string flag;  // "--samples", as the message names it
  std::string path;  // "-" is standard output
};

// The one line (without the program's name) refusing the first clash, or
// nothing when every output is a file of its own and none is one of the
// files read (inputs, named as outputs are; one not there is no clash).
// Standard output is taken when on_stdout names what goes there ("the
// rows"), free when it is null; taken, it must not be one of the inputs
// either. An output may not be standard error's file when that is a
// regular file. /dev/null may be named any number of times.
std::optional<std::string> SameFileClash(const std::vector<AskedOutput>& outputs, const char* on_stdout,
                                         const std::vector<AskedOutput>& inputs = {});

}  // namespace quorblet
