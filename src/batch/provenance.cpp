// Records of experiments: written as an experiment file, compared key by
// key (the comments left out).
#include "batch/provenance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "output/output_file.h"
#include "run/seed_names.h"
#include "sim/world_text.h"

namespace quorblet {

namespace {

// The record's keys and values as written, "[vary] mutation" for a key
// under a table, in order.
using Entries = std::vector<std::pair<std::string, std::string>>;

std::string Body(const ExperimentPlan& plan) {
  std::string s = "seeds = \"" + NameSeeds(plan.seeds) + "\"\n";
  s += "ticks = " + std::to_string(plan.ticks) + "\n";
  if (!plan.measures.empty()) s += "measure = \"" + plan.measures.Names() + "\"\n";
  for (int k = 0; k < kParams; ++k) {
    const Param p = static_cast<Param>(k);
    if (plan.grid.Varies(p)) continue;
    s += std::string(Info(p).name) + " = " + FormatNumber(Get(plan.world, p)) + "\n";
  }
  for (int k = kParams; k < kAllParams; ++k) {  // named values, when not the default's
    const Param p = static_cast<Param>(k);
    if (Get(plan.world, p) != 0) s += std::string(Info(p).name) + " = \"" + SettingText(plan.world, p) + "\"\n";
  }
  const auto& changes = plan.world.changes;
  for (std::size_t k = 0; k < changes.size(); ++k) {
    if (k == 0 || changes[k - 1].tick != changes[k].tick) s += "\n[[change]]\ntick = " + std::to_string(changes[k].tick) + "\n";
    s += std::string(Info(changes[k].param).name) + " = " + FormatNumber(changes[k].value) + "\n";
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

const std::string* Find(const Entries& e, const std::string& key) {
  for (const auto& [k, v] : e) {
    if (k == key) return &v;
  }
  return nullptr;
}

std::string Shown(const std::string& v) { return v.size() > 60 ? v.substr(0, 57) + "..." : v; }

}  // namespace

std::string RecordPath(const std::string& file) { return file + ".experiment.toml"; }

std::string ExperimentCommandLine(const ExperimentPlan& plan) {
  std::string s = "quorblet-batch --seeds " + NameSeeds(plan.seeds) + " --ticks " + std::to_string(plan.ticks);
  for (const std::string& setting : Settings(plan.world)) {
    const std::string name = setting.substr(0, setting.find('='));
    const auto p = FindParam(name);
    if (p && plan.grid.Varies(*p) && setting.find('@') == std::string::npos) continue;
    s += " --set " + setting;
  }
  for (const GridAxis& a : plan.grid.axes()) {
    s += " --vary " + std::string(Info(a.param).name) + "=";
    for (std::size_t i = 0; i < a.texts.size(); ++i) s += (i ? "," : "") + a.texts[i];
  }
  if (!plan.measures.empty()) s += " --measure " + plan.measures.Names();
  return s;
}

std::string ExperimentRecord(const ExperimentPlan& plan, const std::string& options) {
  std::string command = ExperimentCommandLine(plan);
  if (!options.empty()) command += " " + options;
  return "# The experiment that made the file beside this one, by quorblet-batch " + std::string(cli::Version()) +
         ".\n# Made again by: " + command + "\n# or: quorblet-batch --experiment THIS_FILE\n\n" + Body(plan);
}

bool WriteRecord(const std::string& file, const ExperimentPlan& plan, std::string* error) {
  auto out = OutputFile::Open(RecordPath(file), error);
  if (!out) return false;
  std::fputs(ExperimentRecord(plan).c_str(), out->file());
  return out->Commit(error);
}

std::string RecordDifferences(const std::string& record, const ExperimentPlan& plan) {
  const Entries there = Read(record), here = Read(Body(plan));
  std::vector<std::string> differences;
  for (const auto& [key, value] : here) {
    const std::string* other = Find(there, key);
    if (!other) differences.push_back(key + " " + Shown(value) + " here, none there");
    else if (*other != value) differences.push_back(key + " " + Shown(*other) + " there, " + Shown(value) + " here");
  }
  for (const auto& [key, value] : there) {
    if (!Find(here, key)) differences.push_back(key + " " + Shown(value) + " there, none here");
  }
  std::string why;
  for (std::size_t i = 0; i < differences.size() && i < 4; ++i) why += (i ? "; " : "") + differences[i];
  if (differences.size() > 4) why += "; and " + std::to_string(differences.size() - 4) + " more";
  return why;
}

std::string CheckRecord(const std::string& file, const ExperimentPlan& plan) {
  const std::string path = RecordPath(file);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return "nothing shows which experiment made it: its record '" + path + "' " +
           (errno == ENOENT ? std::string("is missing") : "cannot be read: " + std::string(std::strerror(errno)));
  }
  std::stringstream text;
  text << in.rdbuf();
  const std::string differences = RecordDifferences(text.str(), plan);
  if (differences.empty()) return {};
  return "it is another experiment's (its record '" + path + "'): " + differences;
}

std::optional<std::string> StandardOutputFile() {
  struct stat st {};
  if (fstat(STDOUT_FILENO, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  char target[4096];
  const ssize_t n = readlink("/proc/self/fd/1", target, sizeof target - 1);
  if (n <= 0) return std::nullopt;
  std::string path(target, static_cast<std::size_t>(n));
  if (path.empty() || path[0] != '/' || path.find(" (deleted)") != std::string::npos) return std::nullopt;
  return path;
}

}  // namespace quorblet
