// The windowed programs as a person meets them, under a private X server:
// the simulation ends on a key or on closing its window, the dialog answers
// keys and clicks, and without a display each says why and fails.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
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
  explicit Background(const std::string& program, std::vector<std::string> args = {}) {
    base_ = ::testing::TempDir() + "bg" + std::to_string(getpid()) + program;
    pid_ = fork();
    if (pid_ == 0) {
      testing::ChildEnvironment();
      freopen((base_ + ".out").c_str(), "w", stdout);
      freopen((base_ + ".err").c_str(), "w", stderr);
      std::string path = testing::BinDir() + "/" + program;
      std::vector<char*> argv = {path.data()};
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(path.c_str(), argv.data());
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
  const std::string window = WindowNamed("^QUORBLET  seed [0-9]+  tick [0-9]+  60 ticks/s$");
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
    EXPECT_EQ(p.out(), std::string(program) == "quorblet"
                           ? ""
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

// The tick a title "QUORBLET  seed N  tick T  ..." shows, or -1.
long TitleTick(const std::string& title) {
  const auto at = title.find("  tick ");
  return at == std::string::npos ? -1 : std::atol(title.c_str() + at + 7);
}

TEST_F(WindowPrograms, AClickOpensADialogThatStopsTheRunAndEscapeLetsItGoOn) {
  // Where seed 4242 places its creatures: at the centre of one with no other
  // within 16 pixels, none but it can show through the first five ticks.
  const std::string dump = ::testing::TempDir() + "seeded4242.csv";
  ASSERT_EQ(testing::RunApp("quorblet-batch", "--seed 4242 --ticks 0 --dump " + dump).status, 0);
  std::vector<std::pair<double, double>> at;
  std::istringstream rows(testing::ReadFile(dump));
  std::string row;
  std::getline(rows, row);
  while (std::getline(rows, row)) {
    std::vector<std::string> c;
    std::istringstream cells(row);
    for (std::string cell; std::getline(cells, cell, ',');) c.push_back(cell);
    at.emplace_back(std::stod(c[5]), std::stod(c[6]));
  }
  int alone = -1;
  for (std::size_t i = 0; i < at.size() && alone < 0; ++i) {
    bool near = false;
    for (std::size_t j = 0; j < at.size(); ++j) {
      near = near || (j != i && std::abs(at[j].first - at[i].first) < 16 && std::abs(at[j].second - at[i].second) < 16);
    }
    if (!near) alone = static_cast<int>(i);
  }
  ASSERT_GE(alone, 0);

  Background quorblet("quorblet", {"--seed", "4242", "--pace", "2"});
  const std::string window = WindowNamed("^QUORBLET  seed 4242  tick [1-9][0-9]*  2 ticks/s$");
  ASSERT_FALSE(window.empty()) << quorblet.err();
  std::string geometry;
  run_program({"xdotool", "getwindowgeometry", window}, &geometry);
  const auto g = geometry.find("Geometry: ");
  ASSERT_NE(g, std::string::npos) << geometry;
  const int scale = std::stoi(geometry.substr(g + 10)) / 640;
  const auto title = [&] {
    std::string name;
    run_program({"xdotool", "getwindowname", window}, &name);
    while (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
  };
  const auto wait_title = [&](const std::function<bool(const std::string&)>& done) {
    std::string t;
    for (int i = 0; i < 200; ++i) {
      t = title();
      if (done(t)) return t;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "title stayed " << t;
    return t;
  };
  const auto paused = [](const std::string& t) { return t.size() > 8 && t.substr(t.size() - 8) == "  paused"; };
  const auto running = [](const std::string& t) { return t.find("  2 ticks/s") != std::string::npos; };

  // A left click on the creature: the inspector opens and the run stands.
  const int x = static_cast<int>(at[alone].first + 6) * scale + scale / 2;
  const int y = static_cast<int>(at[alone].second + 6) * scale + scale / 2;
  Xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"});
  const long stood = TitleTick(wait_title(paused));
  ASSERT_GE(stood, 1);
  // Escape closes it, not the run, which goes on at its pace.
  Xdotool({"key", "--window", window, "Escape"});
  wait_title([&](const std::string& t) { return running(t) && TitleTick(t) > stood; });
  EXPECT_EQ(quorblet.wait(0), -1) << "still running";

  // A right click anywhere: the run panel, closed with Escape as well.
  Xdotool({"mousemove", "--window", window, "20", "20", "click", "3"});
  const long panel = TitleTick(wait_title(paused));
  Xdotool({"key", "--window", window, "Escape"});
  wait_title([&](const std::string& t) { return running(t) && TitleTick(t) > panel; });

  // Outside a dialog any key ends the run.
  Xdotool({"key", "--window", window, "a"});
  ASSERT_EQ(quorblet.wait(5000), 0) << quorblet.err();
  const std::string err = quorblet.err();
  EXPECT_EQ(err.substr(0, err.find('\n')), "seed: 4242");
  // (Under the leak checker its report may follow.)
  EXPECT_NE(err.find("\nended: key "), std::string::npos) << err;
  EXPECT_EQ(quorblet.out(), "");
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

TEST(WindowProgramsWithoutDisplay, ABadPaceIsOneLineAndStatusTwo) {
  for (const char* pace : {"fast", "0", "--seed"}) {
    const auto r =
        testing::RunShell("env -u DISPLAY -u WAYLAND_DISPLAY " + testing::BinDir() + "/quorblet --pace " + pace);
    EXPECT_EQ(r.status, 2) << pace;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << pace << ": " << r.err;
    EXPECT_EQ(r.err.rfind("quorblet: --pace ", 0), 0u) << r.err;
  }
}

TEST(WindowProgramsWithoutDisplay, SayWhyAndFail) {
  for (const char* program : {"quorblet", "quorblet-gallery", "quorblet-dialogs"}) {
    const auto r = testing::RunShell("env -u DISPLAY -u WAYLAND_DISPLAY " + testing::BinDir() + "/" + program);
    EXPECT_EQ(r.status, 1) << program;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << program << ": " << r.err;
    // Each in its own name.
    EXPECT_EQ(r.err.rfind(std::string(program) + ": cannot open a window: ", 0), 0u) << r.err;
    EXPECT_EQ(r.out, "") << program;
  }
}

// The recording opened before the window is cleaned up when the window
// cannot open: the program ends by returning, not from inside the library.
TEST(WindowProgramsWithoutDisplay, LeaveNothingBehind) {
  const std::string dir = testing::FreshFolder("nowindow");
  const auto r = testing::RunShell("cd " + dir + " && env -u DISPLAY -u WAYLAND_DISPLAY " + testing::BinDir() +
                                   "/quorblet --record x.gif");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("quorblet: cannot open a window: ", 0), 0u) << r.err;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 0) << "no .x.gif.XXXXXX";
}

// A paused run answers a click at once: a right click opens the run panel
// at tick 0, whose Escape closes the panel and leaves the run paused.
TEST_F(WindowPrograms, APausedRunAnswersAClickAtOnce) {
  Background quorblet("quorblet", {"--seed", "4242", "--pace", "paused"});
  const std::string window = WindowNamed("^QUORBLET  seed 4242  tick 0  paused$");
  ASSERT_FALSE(window.empty()) << quorblet.err();
  Xdotool({"mousemove", "--window", window, "20", "20", "click", "3"});
  // The panel's Escape closes it; with no panel the same Escape would end
  // the run at once.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  Xdotool({"key", "--window", window, "Escape"});
  EXPECT_EQ(quorblet.wait(1000), -1) << "the Escape went to the panel: " << quorblet.err();
  Xdotool({"key", "--window", window, "a"});
  ASSERT_EQ(quorblet.wait(5000), 0) << quorblet.err();
  EXPECT_NE(quorblet.err().find("\nended: key 0\n"), std::string::npos) << quorblet.err();
}

// A run that ends by itself keeps its final screen, the end in the title,
// until a key; the end line is out as soon as it ends. --exit-at-end closes
// at once, as scripts want.
TEST_F(WindowPrograms, AFullTableKeepsTheFinalScreenUntilAKey) {
  // First the run that closes by itself, before any key has been typed on
  // this display.
  {
    Background quorblet("quorblet", {"--seed", "287", "--pace", "max", "--exit-at-end"});
    ASSERT_EQ(quorblet.wait(120000), 0) << quorblet.err();
    EXPECT_NE(quorblet.err().find("\nended: full 7368\n"), std::string::npos) << quorblet.err();
  }
  Background quorblet("quorblet", {"--seed", "287", "--pace", "max"});  // full in tick 7368
  // The end line comes as the run ends (in a slow build, after a while).
  for (int i = 0; i < 1200 && quorblet.err().find("\nended: ") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_NE(quorblet.err().find("\nended: full 7368\n"), std::string::npos) << quorblet.err();
  const std::string window = WindowNamed("^QUORBLET  seed 287  ended: full 7368$");
  ASSERT_FALSE(window.empty()) << quorblet.err();
  EXPECT_EQ(quorblet.wait(500), -1) << "the window stays";
  Xdotool({"key", "--window", window, "a"});
  ASSERT_EQ(quorblet.wait(5000), 0) << quorblet.err();
}

}  // namespace
}  // namespace quorblet
