// Which file an output name leads to, and the first two that meet.
#include "output/same_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include "output/report.h"

namespace quorblet {

namespace {

// Reduces each path to a device, an inode and, for a file not there yet, a name, so that different
// spellings of one file compare equal. SameFileClash first gathers the identities of the inputs,
// refusing one that standard output already goes to. It then takes the outputs in order and holds
// each against the inputs, standard error's file, standard output and the outputs before it. The
// first match returns its message; a path without an identity is passed over.
struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  std::string name;  // the name in the folder, for a file not there yet
  bool operator==(const FileId&) const = default;
};

std::optional<FileId> IdOf(const std::string& path) {
  struct stat st {};
  if (path == "-") {
    if (fstat(STDOUT_FILENO, &st) != 0) return std::nullopt;
    return FileId{st.st_dev, st.st_ino, {}};
  }
  // stat follows links, so a link to an existing file gets the identity of its target.
  if (stat(path.c_str(), &st) == 0) return FileId{st.st_dev, st.st_ino, {}};
  const auto slash = path.rfind('/');
  // "out/a.csv" splits into "out" and "a.csv"; "/a.csv" needs the case of its own, as the text
  // before its slash is empty. A bare "a.csv" gets ".", so it meets "./a.csv" in the same folder
  // under the same name.
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (stat(folder.c_str(), &st) != 0) return std::nullopt;  // opening it will say why
  return FileId{st.st_dev, st.st_ino, name};
}

std::string Quoted(const std::string& path) { return Quote(path); }

}  // namespace

std::optional<std::string> SameFileClash(const std::vector<AskedOutput>& outputs, const char* on_stdout,
                                         const std::vector<AskedOutput>& inputs) {
  const bool stdout_taken = on_stdout != nullptr;
  const std::optional<FileId> null = IdOf("/dev/null");
  const std::optional<FileId> out = stdout_taken ? IdOf("-") : std::nullopt;
  std::vector<std::pair<const AskedOutput*, FileId>> read;
  for (const AskedOutput& in : inputs) {
    struct stat st {};
    if (in.path.empty() || in.path == "-" || stat(in.path.c_str(), &st) != 0) continue;
    const FileId id{st.st_dev, st.st_ino, {}};
    // The shell opened it for standard output before the program began:
    // with ">" it is empty already.
    if (stdout_taken && out == id && id != null) {
      return std::string("standard output, where ") + on_stdout + " go, is " + in.flag + " " + Quoted(in.path) +
             (st.st_size == 0 && S_ISREG(st.st_mode) ? ", which the shell emptied for it before the program began"
                                                     : ", which it would overwrite") +
             ": give each output a file of its own";
    }
    // Holds a pointer into inputs, which outlives this list.
    read.emplace_back(&in, id);
  }
  // Standard error in a regular file: an output opened there again would
  // overwrite the messages, and they it.
  struct stat err {};
  std::optional<FileId> error_file;
  if (fstat(STDERR_FILENO, &err) == 0 && S_ISREG(err.st_mode)) error_file = FileId{err.st_dev, err.st_ino, {}};
  std::vector<std::pair<const AskedOutput*, FileId>> seen;
  for (const AskedOutput& o : outputs) {
    if (o.path.empty()) continue;
    const std::optional<FileId> id = IdOf(o.path);
    // Leaving before the name reaches seen is what lets /dev/null be given repeatedly.
    if (!id || id == null) continue;
    for (const auto& [in, in_id] : read) {
      if (in_id == *id) {
        return o.flag + " " + Quoted(o.path) + " would overwrite " + in->flag + " " + Quoted(in->path) +
               ": give each output a file of its own";
      }
    }
    if (error_file && id == error_file) {
      return o.flag + " " + Quoted(o.path) + " is the file of standard error, where the messages go" +
             ": give each output a file of its own";
    }
    if (stdout_taken && (o.path == "-" || id == out)) {
      return o.flag + " " + Quoted(o.path) + " is standard output, where " + on_stdout +
             " go: give each output a file of its own";
    }
    // With standard output free, "-" is held here like any other output, so a second name for it
    // still clashes.
    for (const auto& [other, other_id] : seen) {
      if (other_id == *id) {
        return other->flag + " " + Quoted(other->path) + " and " + o.flag + " " + Quoted(o.path) +
               " are the same file: give each output a file of its own";
      }
    }
    seen.emplace_back(&o, *id);
  }
  return std::nullopt;
}

}  // namespace quorblet
