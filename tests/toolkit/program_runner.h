// Runs one of the built programs through the shell and collects its
// standard output, standard error and exit status.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace quorblet::testing {

struct ProgramResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ProgramDir() {
  const char* dir = std::getenv("QUORBLET_BIN_DIR");
  return dir ? dir : "apps";
}

inline bool ProgramBuilt(const std::string& program) {
  return access((ProgramDir() + "/" + program).c_str(), X_OK) == 0;
}

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// args are pasted into the shell command as they stand.
inline ProgramResult RunProgram(const std::string& program, const std::string& args) {
  static int n = 0;
  const std::string base = ::testing::TempDir() + "toolkit_run" + std::to_string(getpid()) +
                           "_" + std::to_string(n++);
  const std::string command = ProgramDir() + "/" + program + " " + args + " >" + base +
                              ".out 2>" + base + ".err </dev/null";
  ProgramResult r;
  const int raw = std::system(command.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = Slurp(base + ".out");
  r.err = Slurp(base + ".err");
  std::remove((base + ".out").c_str());
  std::remove((base + ".err").c_str());
  return r;
}

}  // namespace quorblet::testing
