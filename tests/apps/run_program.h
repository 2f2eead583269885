// Runs one of the project's programs and collects its output and status.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace quorblet::testing {

struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The environment of a program a test starts: under the leak checker, the
// suppressions of allocations that libraries keep to the end of the process.
inline void ChildEnvironment() {
#ifdef QUORBLET_LSAN_SUPPRESSIONS
  setenv("LSAN_OPTIONS", "suppressions=" QUORBLET_LSAN_SUPPRESSIONS, 0);
#endif
}

inline std::string BinDir() {
  const char* dir = std::getenv("QUORBLET_BIN_DIR");
  return dir ? dir : "apps";
}

inline bool ProgramBuilt(const std::string& program) { return access((BinDir() + "/" + program).c_str(), X_OK) == 0; }

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a command line of the test's own through the shell, with nothing on
// its standard input.
inline ProgramRun RunShell(const std::string& command_line) {
  static int n = 0;
  const std::string base = ::testing::TempDir() + "run" + std::to_string(getpid()) + "_" + std::to_string(n++);
  const std::string command = command_line + " >" + base + ".out 2>" + base + ".err </dev/null";
  ProgramRun r;
  ChildEnvironment();
  const int raw = std::system(command.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadFile(base + ".out");
  r.err = ReadFile(base + ".err");
  std::remove((base + ".out").c_str());
  std::remove((base + ".err").c_str());
  return r;
}

// What the project's programs are started under: nothing, or in a cross
// build the emulator of the machine they were built for.
inline std::string Emulator() {
#ifdef QUORBLET_EMULATOR
  return QUORBLET_EMULATOR " ";
#else
  return "";
#endif
}

// The command that starts one of the project's programs, for a shell.
inline std::string Command(const std::string& program) { return Emulator() + BinDir() + "/" + program; }

// Runs "BinDir()/program args".
inline ProgramRun RunApp(const std::string& program, const std::string& args) {
  return RunShell(Command(program) + " " + args);
}

// A fresh, empty folder of the running test's own, named after it.
inline std::string FreshFolder(const std::string& prefix) {
  const std::string dir = ::testing::TempDir() + prefix + std::to_string(getpid()) + "_" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string LastLine(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  const auto nl = t.rfind('\n');
  return nl == std::string::npos ? t : t.substr(nl + 1);
}

}  // namespace quorblet::testing
