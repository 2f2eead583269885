// A private X server for the window tests: Xvfb on a display number it picks
// itself (so tests running side by side never meet), and small helpers to run
// xdotool against it with a time limit.
#pragma once

#include <string>
#include <vector>

namespace quorblet::testing {

// Whether a program of this name is on the PATH.
bool on_path(const std::string& program);

class XvfbServer {
 public:
  XvfbServer() = default;
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Starts Xvfb with one screen of width x height and points DISPLAY at it
  // (SDL is told to use X11). False, with why(), when it does not come up.
  bool start(int width, int height);
  const std::string& display() const { return display_; }
  const std::string& why() const { return why_; }

 private:
  int pid_ = -1;
  std::string display_;
  std::string why_;
  std::string old_display_;
  bool had_display_ = false;
};

// Runs a program with arguments, its output captured; gives up (killing it)
// after timeout_ms. Returns the exit status, or -1 on a failure to run or a
// timeout.
int run_program(const std::vector<std::string>& argv, std::string* output = nullptr, int timeout_ms = 10000);

}  // namespace quorblet::testing
