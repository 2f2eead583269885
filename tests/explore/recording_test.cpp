// Recordings of watched runs: the world's screens a frame every few ticks,
// with no dialog in them and nothing for the time a run stood still.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>

#include "run/runner.h"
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
std::string BatchRecording(std::uint16_t seed, std::int64_t from, std::int64_t to, const std::string& path) {
  World w(WorldDef{}, seed);
  HeadlessBackend backend;
  Machine m(backend);
  DisplaySeam seam(m);
  const char* place = nullptr;
  EXPECT_TRUE(seam.GraphicsInit(&place));
  std::string error;
  std::unique_ptr<GifRecorder> recording;
  RunHooks hooks;
  hooks.after_tick = [&](const World& world) {
    if (world.time == from) {
      recording = GifRecorder::Open(path, kDefaultRecordEvery, &error);
      EXPECT_TRUE(recording) << error;
    }
    if (recording && world.time <= to) recording->AfterTick(m.gfx.screen(), world.time);
  };
  hooks.stop = [&] { return w.time >= to; };
  if (from == 0) recording = GifRecorder::Open(path, kDefaultRecordEvery, &error);
  RunBatch(w, seam, to, hooks);
  EXPECT_TRUE(recording && recording->Finish(m.gfx.screen(), w.time, &error)) << error;
  return ReadWhole(path);
}

TEST(Recording, ARunRecordedAsWatchedIsTheBatchRunnersRecordingOfIt) {
  const std::uint16_t seed = 287;  // the table fills in tick 7368
  const std::string dir = ::testing::TempDir();
  const auto alone = testing::Isolated(seed, 400);
  ASSERT_TRUE(alone);
  std::string error;
  auto recording = GifRecorder::Open(dir + "watched.gif", kDefaultRecordEvery, &error);
  ASSERT_TRUE(recording) << error;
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
  const std::uint16_t seed = 4242;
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

}  // namespace
}  // namespace quorblet
