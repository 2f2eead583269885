// The private X server and the program runner of the window tests.
#include "xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

namespace quorblet::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Waits for the child to end, at most until `deadline`; kills it after that.
int wait_child(int pid, Clock::time_point deadline) {
  // The child is asked before the clock, so one that has already ended gives its real status even
  // when the deadline is past. WNOHANG makes waitpid return 0 while the child runs, and the loop
  // then sleeps 5 ms.
  while (true) {
    int status = 0;
    const int r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (r < 0) return -1;
    if (Clock::now() >= deadline) {
      kill(pid, SIGKILL);
      // SIGKILL cannot be caught, so this blocking wait is for reaping the child, which would
      // otherwise stay a zombie.
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The pointers lead into the strings of `args`, which must outlive the result and stay unchanged.
// The closing null is how execvp finds the end.
std::vector<char*> c_args(std::vector<std::string>& args) {
  std::vector<char*> out;
  for (std::string& a : args) out.push_back(a.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace

bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::stringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    if (dir.empty()) continue;
    if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

XvfbServer::~XvfbServer() {
  // pid_ is set as soon as the fork succeeds, so a server that never gave its number is ended and
  // reaped here too.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    wait_child(pid_, Clock::now() + std::chrono::seconds(5));
  }
  // Both conditions are false when start() failed, so DISPLAY is then left as it was.
  if (had_display_) {
    setenv("DISPLAY", old_display_.c_str(), 1);
  } else if (!display_.empty()) {
    unsetenv("DISPLAY");
  }
}

bool XvfbServer::start(int width, int height) {
  int fds[2];
  if (pipe(fds) != 0) {
    why_ = "no pipe";
    return false;
  }
  std::vector<std::string> args = {
      "Xvfb",      "-displayfd", std::to_string(fds[1]),
      "-screen",   "0",          std::to_string(width) + "x" + std::to_string(height) + "x24",
      "-nolisten", "tcp",        "-noreset"};
  // Built before the fork, so the child has no memory to allocate between fork and exec.
  std::vector<char*> argv = c_args(args);
  const int pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    why_ = "no fork";
    return false;
  }
  if (pid == 0) {
    close(fds[0]);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. _exit skips the exit handlers and stdio buffers the child
    // copied from the test process.
    _exit(127);
  }
  pid_ = pid;
  // With the parent's write end closed, read() sees end of file when Xvfb dies, instead of the
  // loop waiting out its 15 seconds.
  close(fds[1]);
  // Xvfb writes its display number and a newline once it accepts clients.
  std::string number;
  const auto deadline = Clock::now() + std::chrono::seconds(15);
  while (Clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    // Each poll lasts at most 100 ms, so the deadline is looked at again. From "99\n" the loop
    // keeps "99", and the display becomes ":99".
    if (poll(&p, 1, 100) <= 0) continue;
    char c = 0;
    if (read(fds[0], &c, 1) != 1) break;  // Xvfb went away
    if (c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    why_ = "Xvfb did not start";
    return false;
  }
  display_ = ":" + number;
  if (const char* old = std::getenv("DISPLAY")) {
    had_display_ = true;
    old_display_ = old;
  }
  setenv("DISPLAY", display_.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  setenv("SDL_VIDEODRIVER", "x11", 1);
  return true;
}

int run_program(const std::vector<std::string>& argv_in, std::string* output, int timeout_ms) {
  std::vector<std::string> args = argv_in;
  std::vector<char*> argv = c_args(args);
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const int pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return -1;
  }
  if (pid == 0) {
    close(fds[0]);
    dup2(fds[1], 1);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  std::string out;
  // Reading goes on while the program runs, because a program that fills the pipe would block and
  // never end.
  while (Clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char buf[256];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  // The same deadline covers reading and waiting, so a program that closes its output early gets
  // only the time left.
  const int status = wait_child(pid, deadline);
  if (output != nullptr) *output = out;
  return status;
}

}  // namespace quorblet::testing

// Under the leak checker: the desktop bus library that SDL's video start-up
// opens keeps a few allocations to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
