// Records of experiments: written as an experiment file, compared key by
// key (the comments left out).
#include "batch/provenance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "output/output_file.h"
#include "output/read_file.h"
#include "run/point_summary.h"
#include "run/seed_names.h"
#include "run/world_file.h"
#include "sim/world_text.h"
#include "words/quote.h"

namespace quorblet {

namespace {

// The record's keys and values as written, "[vary] mutation" for a key
// under a table, in order.
using Entries = std::vector<std::pair<std::string, std::string>>;

std::string Body(const ExperimentPlan& plan) {
  std::string s = "seeds = \"" + NameSeeds(plan.seeds) + "\"\n";
  s += "ticks = " + std::to_string(plan.ticks) + "\n";
  if (plan.sample_every != kSampleEvery) s += "sample_every = " + std::to_string(plan.sample_every) + "\n";
  if (!plan.measures.empty()) s += "measure = \"" + plan.measures.Names() + "\"\n";
  for (int k = 0; k < kParams; ++k) {
    const Param p = static_cast<Param>(k);
    if (plan.grid.Varies(p) || !Listed(plan.world, p)) continue;
    s += std::string(Info(p).name) + " = " + TomlValue(p, Get(plan.world, p)) + "\n";
  }
  for (int k = kParams; k < kAllParams; ++k) {  // named values, when not the default's
    const Param p = static_cast<Param>(k);
    if (Get(plan.world, p) != 0) s += std::string(Info(p).name) + " = \"" + SettingText(plan.world, p) + "\"\n";
  }
  const auto& changes = plan.world.changes;
  for (std::size_t k = 0; k < changes.size(); ++k) {
    if (k == 0 || changes[k - 1].tick != changes[k].tick)
      s += "\n[[change]]\ntick = " + std::to_string(changes[k].tick) + "\n";
    s += std::string(Info(changes[k].param).name) + " = " + TomlValue(changes[k].param, changes[k].value) + "\n";
  }
  if (!plan.grid.empty()) {
    s += "\n[vary]\n";
    for (const GridAxis& a : plan.grid.axes()) {
      s += std::string(Info(a.param).name) + " = [";
      for (std::size_t i = 0; i < a.texts.size(); ++i) s += (i ? ", " : "") + a.texts[i];
      s += "]\n";
    }
  }
  return s;
}

Entries Read(const std::string& text) {
  Entries e;
  std::istringstream in(text);
  std::string line, table, change_tick;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      table = line;
      continue;
    }
    if (table == "[output]") continue;  // where the files went, not what made them
    const std::size_t eq = line.find(" = ");
    if (eq == std::string::npos) {
      e.emplace_back(table + " " + line, "");
      continue;
    }
    std::string key = line.substr(0, eq), value = line.substr(eq + 3);
    if (table == "[[change]]") {
      if (key == "tick") {
        change_tick = value;
        continue;
      }
      key = "change at tick " + change_tick + ": " + key;
    } else if (!table.empty()) {
      key = table.substr(1, table.size() - 2) + " " + key;
    }
    e.emplace_back(key, value);
  }
  return e;
}

// The entries by key, the first of a key kept: looked up in constant time,
// so that a world of many changes compares in one pass.
std::unordered_map<std::string_view, const std::string*> ByKey(const Entries& e) {
  std::unordered_map<std::string_view, const std::string*> keys;
  keys.reserve(e.size());
  for (const auto& [k, v] : e) keys.emplace(k, &v);
  return keys;
}

const std::string* Find(const std::unordered_map<std::string_view, const std::string*>& keys, const std::string& key) {
  const auto at = keys.find(key);
  return at == keys.end() ? nullptr : at->second;
}

// What makes text no record as WriteRecord writes one, or "" when nothing
// does: read back, a record is text in whole lines (what the lines say is
// compared after).
std::string RecordProblem(const std::string& text) {
  if (text.empty()) return "it is empty";
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) return "it starts with a byte-order mark (an editor's), which no record has";
  std::size_t line = 1, start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      start = i + 1;
    } else if ((c < 0x20 && c != '\t') || c == 0x7f) {
      return "line " + std::to_string(line) + " holds a byte of no text (" + Printable(std::string(1, text[i])) +
             "): it is not a record";
    }
  }
  if (start < text.size()) return "it is cut short: its last line " + Quote(text.substr(start)) + " has no end";
  return {};
}

// The text with each byte that is no part of a UTF-8 sequence replaced by
// U+FFFD: a TOML file is UTF-8 throughout, its comments too.
std::string Utf8(const std::string& text) {
  std::string s;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto u = static_cast<unsigned char>(text[i]);
    // A sequence's length from its lead byte, each follower 10xxxxxx.
    const std::size_t n = u < 0x80                 ? 1
                          : u >= 0xC2 && u < 0xE0  ? 2
                          : u >= 0xE0 && u < 0xF0  ? 3
                          : u >= 0xF0 && u <= 0xF4 ? 4
                                                   : 0;
    bool whole = n > 0 && i + n <= text.size();
    for (std::size_t k = 1; whole && k < n; ++k) whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (whole) {
      s.append(text, i, n);
      i += n - 1;
    } else {
      s += "\xEF\xBF\xBD";
    }
  }
  return s;
}

// A TOML basic string: quotes, backslashes and control characters escaped.
std::string TomlString(const std::string& text) {
  std::string s = "\"";
  for (const char ch : Utf8(text)) {
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      s += '\\';
      s += ch;
    } else if (u < 0x20 || u == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\u%04X", u);
      s += hex;
    } else {
      s += ch;
    }
  }
  return s + "\"";
}

// A word for a POSIX shell: as it is when nothing in it is special, else in
// single quotes.
std::string ShellWord(const std::string& text) {
  const bool plain = !text.empty() && text.find_first_not_of(
                                          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                          "0123456789_./+,=:@%-") == std::string::npos;
  if (plain) return text;
  std::string s = "'";
  for (const char ch : text) s += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return s + "'";
}

// A path as a command line run in the current folder names it.
std::string FromHere(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  if (ec || path.empty() || path[0] != '/') return path;
  const std::filesystem::path relative = std::filesystem::path(path).lexically_relative(here);
  const std::string r = relative.string();
  return r.empty() || r.rfind("..", 0) == 0 ? path : r;
}

}  // namespace

namespace {

// The output options of a command line, " --samples s.csv ... > rows.csv".
std::string OutputOptions(const RecordedOutputs& o) {
  std::string s;
  if (!o.samples.empty()) s += " --samples " + ShellWord(o.samples);
  if (!o.summary.empty()) s += " --summary " + ShellWord(o.summary);
  if (o.choices.summary_at) s += " --summary-at " + SummaryAtWord(*o.choices.summary_at);
  if (o.choices.paired) s += " --paired";
  if (!o.report.empty()) s += " --report " + ShellWord(o.report);
  if (o.choices.band_ci) s += " --band ci";
  if (!o.choices.points.empty()) s += " --points " + PointsWord(o.choices.points);
  if (!o.rows.empty()) s += " > " + ShellWord(FromHere(o.rows));
  return s;
}

// The record's [output] table: which file it is of, and the outputs.
std::string OutputTable(const RecordedOutputs& o, const std::string& of) {
  std::string s = "\n[output]\nrecord_of = " + TomlString(of) + "\n";
  if (!o.rows.empty()) s += "rows = " + TomlString(FromHere(o.rows)) + "\n";
  if (!o.samples.empty()) s += "samples = " + TomlString(o.samples) + "\n";
  if (!o.summary.empty()) s += "summary = " + TomlString(o.summary) + "\n";
  if (o.choices.summary_at) s += "summary_at = " + TomlString(SummaryAtWord(*o.choices.summary_at)) + "\n";
  if (o.choices.paired) s += "paired = true\n";
  if (!o.report.empty()) s += "report = " + TomlString(o.report) + "\n";
  if (!o.report.empty()) s += std::string("band = \"") + (o.choices.band_ci ? "ci" : "percentiles") + "\"\n";
  if (!o.choices.points.empty()) s += "points = " + TomlString(PointsWord(o.choices.points)) + "\n";
  return s;
}

}  // namespace

std::string RecordPath(const std::string& file) { return file + ".experiment.toml"; }

std::string ExperimentRecord(const ExperimentPlan& plan, const RecordedOutputs& outputs, const std::string& of) {
  const std::string what = of.empty() ? "the file" : "the " + of;
  const std::string command = ExperimentCommandLine(plan) + OutputOptions(outputs);
  // A command past what a shell takes is left out (the file itself makes
  // the experiment again), and the record stays no bigger than its world.
  const std::string again =
      command.size() <= kMostRecordCommandBytes ? Utf8(Printable(command)) + "\n# or: " : std::string();
  // The comments are left out when records are compared: a program built
  // again (another commit, another compiler) carries on the same files.
  std::string s = "# The experiment that made " + what + " beside this one, by quorblet-batch " +
                  std::string(cli::Version()) + ".\n# Made again by: " + again +
                  "quorblet-batch --experiment THIS_FILE" + (of.empty() ? "" : ", naming the files to write again") +
                  "\n# Built: quorblet-batch " + cli::BuildIdentity() + "\n\n" + Body(plan);
  if (!of.empty()) s += OutputTable(outputs, of);
  return s;
}

std::vector<std::string> FilesWithRecords(const std::string& samples, const std::string& summary) {
  std::vector<std::string> files;
  if (const auto rows = StandardOutputFile()) files.push_back(*rows);
  for (const std::string* file : {&samples, &summary}) {
    if (!WrittenDirectly(*file)) files.push_back(*file);
  }
  return files;
}

Result<> WriteRecord(const std::string& file, const ExperimentPlan& plan, const RecordedOutputs& outputs,
                     const std::string& of) {
  const std::string record = ExperimentRecord(plan, outputs, of);
  // --experiment must take it back.
  if (static_cast<std::int64_t>(record.size()) > kMostWorldFileBytes) {
    return Failed("it would be over " + std::string(kMostWorldFileWords) +
                  ", the most an experiment file may hold (a world of fewer changes takes one)");
  }
  auto out = OutputFile::OpenOwn(RecordPath(file));
  if (!out) return out.failure();
  std::FILE* f = (*out)->file();
  std::fwrite(record.data(), 1, record.size(), f);
  // On the disk before it is put in place (and so before the lines it tells
  // of are written): after a power cut a record is whole or missing.
  if (std::fflush(f) == 0) fsync(fileno(f));
  return (*out)->Commit();
}

Result<std::string> ReadRecord(const std::string& path) {
  return ReadWholeFile(path, kMostWorldFileBytes,
                       std::string(kMostWorldFileWords) + ", the most a world or experiment file may hold",
                       Source::regular);
}

std::string RecordDifferences(const std::string& record, const ExperimentPlan& plan) {
  const Entries there = Read(record), here = Read(Body(plan));
  const auto there_keys = ByKey(there), here_keys = ByKey(here);
  std::vector<std::string> differences;
  for (const auto& [key, value] : here) {
    const std::string* other = Find(there_keys, key);
    if (!other) differences.push_back(key + " " + Shown(value) + " here, none there");
    else if (*other != value) differences.push_back(key + " " + Shown(*other) + " there, " + Shown(value) + " here");
  }
  for (const auto& [key, value] : there) {
    if (!Find(here_keys, key)) differences.push_back(key + " " + Shown(value) + " there, none here");
  }
  std::string why;
  for (std::size_t i = 0; i < differences.size() && i < 4; ++i) why += (i ? "; " : "") + differences[i];
  if (differences.size() > 4) why += "; and " + std::to_string(differences.size() - 4) + " more";
  return why;
}

Result<> CheckRecord(const std::string& file, const ExperimentPlan& plan) {
  const std::string path = RecordPath(file);
  const Result<std::string> text = ReadRecord(path);
  if (!text) {
    const bool missing = errno == ENOENT;
    return Refused("nothing shows which experiment made it: its record '" + path + "' " +
                   (missing ? std::string("is missing") : "cannot be read: " + text.failure().line));
  }
  if (const std::string problem = RecordProblem(*text); !problem.empty())
    return Refused("nothing shows which experiment made it: its record '" + path + "' is damaged: " + problem);
  const std::string differences = RecordDifferences(*text, plan);
  if (differences.empty()) return {};
  return Refused("it is another experiment's (its record '" + path + "'): " + differences);
}

std::optional<std::string> StandardOutputFile() {
  struct stat st {};
  // A pipe or a terminal has no file to keep a record beside.
  if (fstat(STDOUT_FILENO, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  char target[4096];
  // readlink writes no terminating null, so the path is built from the length it returns. Where
  // /proc is not there it fails, and the answer is nothing.
  const ssize_t n = readlink("/proc/self/fd/1", target, sizeof target - 1);
  if (n <= 0) return std::nullopt;
  std::string path(target, static_cast<std::size_t>(n));
  // Linux adds " (deleted)" to the link of a file that has been unlinked, and a pipe's link is no
  // absolute path.
  if (path.empty() || path[0] != '/' || path.find(" (deleted)") != std::string::npos) return std::nullopt;
  return path;
}

}  // namespace quorblet
