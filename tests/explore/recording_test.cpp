// Recordings of watched runs: the world's screens a frame every few ticks,
// with no dialog in them and nothing for the time a run stood still.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <iterator>

#include "explore/run_panel.h"
#include "run/runner.h"
#include "toolkit/wrap.h"
#include "watch_fixture.h"

namespace quorblet {
namespace {

using testing::Join;
using testing::ReadWhole;
using testing::ScriptedWatch;
using testing::TabAndPress;
namespace panel = testing::panel;

constexpr int kLeft = 1, kRight = 2;

// The batch runner's recording of the seed's run, from tick `from` (the
// screen after it first) to tick `to` or the run's end, at the default interval.
std::string BatchRecording(std::uint64_t seed, std::int64_t from, std::int64_t to, const std::string& path) {
  World w(WorldDef{}, seed);
  HeadlessBackend backend;
  Machine m(backend);
  DisplaySeam seam(m);
  const char* place = nullptr;
  EXPECT_TRUE(seam.GraphicsInit(&place));
  std::unique_ptr<GifRecorder> recording;
  const auto open = [&] {
    auto opened = GifRecorder::Open(path, kDefaultRecordEvery);
    if (opened) recording = std::move(*opened);
    else ADD_FAILURE() << opened.failure().line;
  };
  RunHooks hooks;
  hooks.after_tick = [&](const World& world) {
    if (world.time == from) open();
    if (recording && world.time <= to) recording->AfterTick(m.gfx.screen(), world.time);
  };
  hooks.stop = [&] { return w.time >= to; };
  if (from == 0) open();
  RunBatch(w, seam, to, hooks);
  EXPECT_TRUE(recording);
  if (recording) {
    const Result<> finished = recording->Finish(m.gfx.screen(), w.time);
    EXPECT_TRUE(finished) << finished.failure().line;
  }
  return ReadWhole(path);
}

TEST(Recording, ARunRecordedAsWatchedIsTheBatchRunnersRecordingOfIt) {
  const std::uint64_t seed = 287;  // the table fills in tick 7368
  const std::string dir = ::testing::TempDir();
  const auto alone = testing::Isolated(seed, 400);
  ASSERT_TRUE(alone);
  auto opened = GifRecorder::Open(dir + "watched.gif", kDefaultRecordEvery);
  ASSERT_TRUE(opened) << opened.failure().line;
  std::unique_ptr<GifRecorder> recording = std::move(*opened);
  // Dialogs, steps, a pause; none of it shows in the frames.
  ScriptedWatch run(seed,
                    {{40, kRight, 500, 100, Join({TabAndPress(panel::kStep), TabAndPress(panel::kStep), {32, 13}})},
                     {42, kRight, 500, 100, {9, 9, 32, 13}},  // paused, then at 60 ticks/s again
                     {400, kLeft, alone.x, alone.y, {}}},
                    std::nullopt, Pace::PerSecond(60), std::move(recording));
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.LastLine(), "ended: full 7368");
  const std::string watched = ReadWhole(dir + "watched.gif");
  EXPECT_GT(watched.size(), 1000u);
  EXPECT_TRUE(watched == BatchRecording(seed, 0, 100000, dir + "batch.gif"));
}

TEST(Recording, TheRecordCheckBoxRecordsFromItsTickUntilItIsCleared) {
  const std::uint64_t seed = 4242;
  char previous[PATH_MAX];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  const std::string dir = ::testing::TempDir() + "record_box_" + std::to_string(getpid());
  ASSERT_EQ(system(("mkdir -p " + dir).c_str()), 0);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  // Checked at tick 100 (the panel stays for a step), cleared at 230.
  ScriptedWatch run(seed,
                    {{100, kRight, 500, 100, Join({TabAndPress(panel::kRecord), TabAndPress(panel::kStep), {13}})},
                     {230, kRight, 500, 100, Join({TabAndPress(panel::kRecord), {13}})}},
                    300);
  const std::string recorded = ReadWhole("quorblet-4242-100.gif");
  ASSERT_EQ(chdir(previous), 0);
  EXPECT_EQ(run.LastLine(), "ended: key 300");
  EXPECT_GT(recorded.size(), 1000u);
  EXPECT_TRUE(recorded == BatchRecording(seed, 100, 230, dir + "/batch.gif"));
}

// The panel's two message lines in a capture are the text given, drawn as
// the panel draws its labels.
bool MessageSays(const Screen& shown, const std::string& text) {
  HeadlessBackend backend;
  Machine m(backend);
  int driver = 9, mode = 2;
  m.gfx.initgraph(&driver, &mode, "");
  const int x = kRunPanelBox.x + 8, y = kRunPanelBox.y + 300;
  m.gfx.setfillstyle(SOLID_FILL, 7);
  m.gfx.bar(x, y, x + 8 * 24 - 1, y + 18);
  m.gfx.setcolor(0);
  m.gfx.settextjustify(LEFT_TEXT, TOP_TEXT);
  int row = 0;
  for (const std::string& line : WrapText(text, 24, 2)) {
    m.gfx.moveto(x, y + 11 * row++);
    m.gfx.outtext(line.c_str());
  }
  for (int py = y; py <= y + 18; ++py) {
    for (int px = x; px < x + 8 * 24; ++px) {
      if (shown.at(px, py) != m.gfx.screen().at(px, py)) return false;
    }
  }
  return true;
}

// The Record box says at once what it will do at the next button, and once
// a button has finished the recording, where it went.
TEST(Recording, TheRecordBoxSaysAtOnceWhatItWillDo) {
  char previous[PATH_MAX];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  const std::string dir = ::testing::TempDir() + "record_said_" + std::to_string(getpid());
  ASSERT_EQ(system(("mkdir -p " + dir).c_str()), 0);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  const int capture = kCaptureKey;
  // At tick 100 checked, cleared and checked again, then Resume; at 200 cleared, then Step.
  ScriptedWatch run(
      4242,
      {{100, kRight, 500, 100, Join({TabAndPress(panel::kRecord), {capture, 32, capture, 32, capture, 13}}), true},
       {200, kRight, 500, 100,
        Join({TabAndPress(panel::kRecord), {capture}, TabAndPress(panel::kStep - panel::kRecord), {capture, 13}})}},
      210);
  ASSERT_EQ(chdir(previous), 0);
  const std::string recorded = "Recorded quorblet-4242-100.gif in " + dir;
  const std::string said[] = {"",
                              "Recording starts at any button but Escape",
                              "",
                              "Recording starts at any button but Escape",
                              "Recording stops at any button but Escape",
                              recorded};
  ASSERT_EQ(run.backend.captures().size(), std::size(said));
  for (std::size_t i = 0; i < std::size(said); ++i) {
    EXPECT_TRUE(MessageSays(run.backend.captures()[i], said[i]))
        << "capture " << i << " does not say '" << said[i] << "'";
  }
  EXPECT_NE(run.err.find(recorded + "\n"), std::string::npos) << run.err;
  EXPECT_EQ(run.LastLine(), "ended: key 210");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quorblet
