// A program of the project started in the background, its standard output
// and error in files, so a test can watch its output grow, send it signals
// and collect how it ended.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "run_program.h"

namespace quorblet::testing {

class ChildProcess {
 public:
  // out: the file standard output goes to (the test's own, kept), when not
  // one of the child's.
  ChildProcess(const std::string& program, const std::vector<std::string>& args, const std::string& out = "") {
    static int n = 0;
    base_ = ::testing::TempDir() + "child" + std::to_string(getpid()) + "_" + std::to_string(n++);
    out_ = out.empty() ? base_ + ".out" : out;
    // Emptied before the child starts, as a shell's redirection does, so
    // that no line of the file's old text is taken for the child's.
    if (std::FILE* f = std::fopen(out_.c_str(), "w")) std::fclose(f);
    pid_ = fork();
    if (pid_ == 0) {
      ChildEnvironment();
      if (!freopen("/dev/null", "r", stdin) || !freopen(out_.c_str(), "w", stdout) ||
          !freopen((base_ + ".err").c_str(), "w", stderr)) {
        _exit(126);
      }
      // The emulator's words (in a cross build), then the program and its arguments.
      std::vector<std::string> words;
      std::istringstream emulator(Emulator());
      for (std::string w; emulator >> w;) words.push_back(w);
      words.push_back(BinDir() + "/" + program);
      words.insert(words.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (std::string& w : words) argv.push_back(w.data());
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
  }
  ~ChildProcess() {
    if (pid_ > 0 && status_ == kRunning) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    std::remove((base_ + ".out").c_str());
    std::remove((base_ + ".err").c_str());
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void Signal(int sig) { kill(pid_, sig); }

  // Sends a signal and waits until the program has taken it (it is no
  // longer pending), so that a second one cannot merge with it.
  void SignalAndWaitTaken(int sig) {
    kill(pid_, sig);
    const unsigned long long bit = 1ull << (sig - 1);
    for (int i = 0; i < 5000 && !Ended(); ++i) {
      if ((PendingSignals() & bit) == 0) return;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

  // Waits until the standard output holds at least `lines` lines or the
  // program has ended; false when it ended first (or after a minute).
  bool WaitForLines(int lines) {
    for (int i = 0; i < 6000; ++i) {
      const std::string out = Out();
      if (std::count(out.begin(), out.end(), '\n') >= lines) return true;
      if (Ended()) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // Waits until the program has put its own handler on sig (so that sig
  // is its to take, not the default's); false when it ended first (or
  // after a minute).
  bool WaitForHandler(int sig) {
    const unsigned long long bit = 1ull << (sig - 1);
    for (int i = 0; i < 6000 && !Ended(); ++i) {
      if (CaughtSignals() & bit) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // Whether the program ends within the given seconds (else it is left running).
  bool EndsWithin(int seconds) {
    for (int i = 0; i < seconds * 100; ++i) {
      if (Ended()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return Ended();
  }

  // The exit status as a shell gives it (128 + the signal for a program a
  // signal ended), waiting as long as it takes.
  int Wait() {
    if (status_ == kRunning) {
      int raw = 0;
      waitpid(pid_, &raw, 0);
      Record(raw);
    }
    return status_;
  }
  // The signal that ended the program (after Wait), 0 when it exited.
  int EndingSignal() const { return signal_; }
  bool Ended() {
    if (status_ != kRunning) return true;
    int raw = 0;
    if (waitpid(pid_, &raw, WNOHANG) != pid_) return false;
    Record(raw);
    return true;
  }

  // The signals waiting for the process or one of its threads, from /proc.
  unsigned long long PendingSignals() const {
    std::istringstream status(ReadFile("/proc/" + std::to_string(pid_) + "/status"));
    unsigned long long pending = 0;
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0) {
        pending |= std::stoull(line.substr(7), nullptr, 16);
      }
    }
    return pending;
  }

  // The signals the process has handlers for, from /proc.
  unsigned long long CaughtSignals() const {
    std::istringstream status(ReadFile("/proc/" + std::to_string(pid_) + "/status"));
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("SigCgt:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
    }
    return 0;
  }

  std::string Out() const { return ReadFile(out_); }
  std::string Err() const { return ReadFile(base_ + ".err"); }

 private:
  static constexpr int kRunning = -100;
  void Record(int raw) {
    status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    signal_ = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
  }

  std::string base_, out_;
  int pid_ = -1;
  int status_ = kRunning;
  int signal_ = 0;
};

}  // namespace quorblet::testing
