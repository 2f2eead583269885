// The windowed programs as a person meets them, under a private X server:
// the simulation ends on a key or on closing its window, the dialog answers
// keys and clicks, and without a display each says why and fails.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "../window/xvfb.h"
#include "run_program.h"

namespace quorblet {
namespace {

using Clock = std::chrono::steady_clock;
using testing::on_path;
using testing::run_program;

// A program started in the background, its output in files.
class Background {
 public:
  explicit Background(const std::string& program) {
    base_ = ::testing::TempDir() + "bg" + std::to_string(getpid()) + program;
    pid_ = fork();
    if (pid_ == 0) {
      testing::ChildEnvironment();
      freopen((base_ + ".out").c_str(), "w", stdout);
      freopen((base_ + ".err").c_str(), "w", stderr);
      const std::string path = testing::BinDir() + "/" + program;
      execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Background() {
    if (pid_ > 0 && status_ == kRunning) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  // The exit status once it has ended, waiting at most timeout_ms; -1 when
  // it is still running then.
  int wait(int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (status_ == kRunning && Clock::now() < deadline) {
      int raw = 0;
      if (waitpid(pid_, &raw, WNOHANG) == pid_) status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -2;
      else std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status_ == kRunning ? -1 : status_;
  }
  void signal(int sig) { kill(pid_, sig); }
  std::string out() const { return testing::ReadFile(base_ + ".out"); }
  std::string err() const { return testing::ReadFile(base_ + ".err"); }

 private:
  static constexpr int kRunning = -100;
  std::string base_;
  int pid_ = -1;
  int status_ = kRunning;
};

class WindowPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!on_path("Xvfb") || !on_path("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    ASSERT_TRUE(xvfb_.start(1600, 1200)) << xvfb_.why();
  }
  // The window's id once a window of this name exists (waits a few seconds).
  std::string WindowNamed(const std::string& name) {
    std::string id;
    for (int i = 0; i < 100 && id.empty(); ++i) {
      run_program({"xdotool", "search", "--onlyvisible", "--name", name}, &id, 2000);
      if (id.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return id.substr(0, id.find('\n'));
  }
  // xdotool's own status is not checked: a key that ends the program leaves
  // xdotool addressing a window that is gone. The program's answer counts.
  void Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    run_program(args, nullptr, 5000);
  }
  testing::XvfbServer xvfb_;
};

TEST_F(WindowPrograms, TheSimulationRunsUntilAKeyIsPressed) {
  Background quorblet("quorblet");
  // The title comes to show the tick as the run goes.
  const std::string window = WindowNamed("^QUORBLET  tick [0-9]+  60 ticks/s$");
  ASSERT_FALSE(window.empty()) << quorblet.err();
  EXPECT_EQ(quorblet.wait(300), -1) << "still running without a key";
  Xdotool({"key", "--window", window, "a"});
  EXPECT_EQ(quorblet.wait(5000), 0);
  EXPECT_EQ(quorblet.out(), "");
}

TEST_F(WindowPrograms, ClosingTheWindowEndsTheRunAsAKeyWould) {
  for (const char* program : {"quorblet", "quorblet-dialogs"}) {
    Background p(program);
    const std::string window = WindowNamed("^QUORBLET");
    ASSERT_FALSE(window.empty()) << p.err();
    // The desktop destroys the window outright.
    run_program({"xdotool", "windowclose", window}, nullptr, 5000);
    EXPECT_EQ(p.wait(5000), 0) << program << ": " << p.err();
    EXPECT_EQ(p.out(), std::string(program) == "quorblet" ? ""
                           : "result: 0\nfield 2: finch\ncheck 3: 0\nradio 4: 1\nradio 5: 0\n");
  }
}

TEST_F(WindowPrograms, CtrlCEndsAWindowedProgramWithTheSignalsStatus) {
  for (const auto& [program, sig] : {std::pair{"quorblet", SIGINT}, std::pair{"quorblet-gallery", SIGTERM}}) {
    Background p(program);
    ASSERT_FALSE(WindowNamed("^QUORBLET").empty()) << p.err();
    p.signal(sig);
    EXPECT_EQ(p.wait(5000), 128 + sig) << program << ": " << p.err();
  }
}

TEST_F(WindowPrograms, TheDialogAnswersKeysAndClicks) {
  Background dialogs("quorblet-dialogs");
  const std::string window = WindowNamed("^QUORBLET");
  ASSERT_FALSE(window.empty()) << dialogs.err();
  // The name field has the focus with its text selected: typing replaces it.
  // Keys typed 30 ms apart were lost in a debug build under the sanitizers,
  // which reads its events late; 100 ms apart they all arrive.
  Xdotool({"type", "--window", window, "--delay", "100", "wren"});
  // A click on "Fast": its screen point times the window's scale.
  std::string geometry;
  run_program({"xdotool", "getwindowgeometry", window}, &geometry);
  const auto at = geometry.find("Geometry: ");
  ASSERT_NE(at, std::string::npos) << geometry;
  const int scale = std::stoi(geometry.substr(at + 10)) / 640;
  const int fx = (170 + 20 + 6) * scale, fy = (120 + 96 + 8) * scale;
  Xdotool({"mousemove", "--window", window, std::to_string(fx), std::to_string(fy), "click", "1"});
  Xdotool({"key", "--window", window, "Return"});
  ASSERT_EQ(dialogs.wait(5000), 0) << dialogs.err();
  EXPECT_EQ(dialogs.out(), "result: 6\nfield 2: wren\ncheck 3: 0\nradio 4: 0\nradio 5: 1\n");
}

TEST(WindowProgramsWithoutDisplay, SayWhyAndFail) {
  for (const char* program : {"quorblet", "quorblet-gallery", "quorblet-dialogs"}) {
    const auto r = testing::RunShell("env -u DISPLAY -u WAYLAND_DISPLAY " + testing::BinDir() + "/" + program);
    EXPECT_NE(r.status, 0) << program;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << program << ": " << r.err;
    EXPECT_EQ(r.out, "") << program;
  }
}

}  // namespace
}  // namespace quorblet
