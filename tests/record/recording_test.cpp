// Recordings of short runs, decoded with giflib: every frame, composed over
// the ones before, is the screen of its tick, and the file is a well-formed
// looping GIF in the VGA colours.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "display/display_seam.h"
#include "gif_decode.h"
#include "platform/headless_backend.h"
#include "record/gif_recorder.h"
#include "run/runner.h"

namespace quorblet {
namespace {

using testing::DecodedGif;
using testing::DecodeGif;

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "record" + std::to_string(getpid()) + "_" + name;
}

// A drawn run of seed to ticks recorded every `every` ticks into path; the
// screens of the ticks that should be frames are kept by tick, as the
// recording's rule states them: ticks 1, 1 + every, ... and the last.
struct RecordedRun {
  std::map<std::int32_t, Screen> screens;
  std::int32_t end = 0;
  std::int64_t frames = 0;
  bool finished = false;
};

RecordedRun Record(std::uint64_t seed, std::int64_t ticks, int every, const std::string& path) {
  RecordedRun run;
  World w(WorldDef{}, seed);
  HeadlessBackend backend;
  Machine m(backend);
  DisplaySeam seam(m);
  const char* place = nullptr;
  EXPECT_TRUE(seam.GraphicsInit(&place));
  auto opened = GifRecorder::Open(path, every);
  if (!opened) {
    ADD_FAILURE() << opened.failure().line;
    return run;
  }
  std::unique_ptr<GifRecorder> recorder = std::move(*opened);
  RunHooks hooks;
  hooks.after_tick = [&](const World& world) {
    recorder->AfterTick(m.gfx.screen(), world.time);
    if ((world.time - 1) % every == 0) run.screens[world.time] = m.gfx.screen();
  };
  RunBatch(w, seam, ticks, hooks);
  run.end = w.time;
  run.screens[w.time] = m.gfx.screen();
  const Result<> finished = recorder->Finish(m.gfx.screen(), w.time);
  run.finished = finished.ok();
  EXPECT_TRUE(finished) << finished.failure().line;
  run.frames = recorder->frames();
  return run;
}

TEST(Recording, EveryFrameIsTheScreenOfItsTick) {
  const struct {
    std::uint64_t seed;
    std::int64_t ticks;
    int every;
  } cases[] = {
      {3, 45, 10},  // the end (45) between two frames: 1, 11, 21, 31, 41, 45
      {8, 31, 10},  // the end on a frame: 1, 11, 21, 31
      {5, 0, 10},   // no tick at all: the start-up screen alone
      {12, 24, 1},  // every tick
      {2, 80, 37},  // a sample and its chart points (tick 75) between frames
  };
  for (const auto& c : cases) {
    const std::string label =
        "seed " + std::to_string(c.seed) + ", " + std::to_string(c.ticks) + " ticks, every " + std::to_string(c.every);
    const std::string path = TempPath("frames.gif");
    const RecordedRun run = Record(c.seed, c.ticks, c.every, path);
    ASSERT_TRUE(run.finished) << label;
    const DecodedGif gif = DecodeGif(path);
    ASSERT_TRUE(gif.ok) << label;
    ASSERT_EQ(gif.frames.size(), run.screens.size()) << label;
    EXPECT_EQ(run.frames, static_cast<std::int64_t>(run.screens.size())) << label;
    std::size_t i = 0;
    for (const auto& [tick, screen] : run.screens) {
      const auto& f = gif.frames[i++];
      EXPECT_EQ(f.comment, "tick " + std::to_string(tick)) << label;
      EXPECT_EQ(testing::FirstDifference(f.picture, screen), "") << label << ", tick " << tick;
      EXPECT_EQ(f.disposal, DISPOSE_DO_NOT) << label;
      EXPECT_EQ(f.delay, i == gif.frames.size() ? kRecordFinalDelay : kRecordFrameDelay) << label;
    }
    std::remove(path.c_str());
  }
}

TEST(Recording, IsALoopingGifOfTheScreenInTheVgaColours) {
  const std::string path = TempPath("form.gif");
  ASSERT_TRUE(Record(4, 12, 5, path).finished);
  const DecodedGif gif = DecodeGif(path);
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.width, kScreenWidth);
  EXPECT_EQ(gif.height, kScreenHeight);
  ASSERT_EQ(gif.palette.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(gif.palette[i].r, kVgaPalette[i].r) << i;
    EXPECT_EQ(gif.palette[i].g, kVgaPalette[i].g) << i;
    EXPECT_EQ(gif.palette[i].b, kVgaPalette[i].b) << i;
  }
  EXPECT_TRUE(gif.loops_for_ever);
  EXPECT_EQ(gif.frames.size(), 4u);  // ticks 1, 6, 11, 12
  std::remove(path.c_str());
}

// The first frame is the whole screen; later ones only the rectangle that
// changed, with its unchanged pixels transparent (no short run changes
// pixels to all sixteen colours).
TEST(Recording, StoresOnlyWhatChanged) {
  const std::string path = TempPath("small.gif");
  const RecordedRun run = Record(6, 200, 2, path);
  ASSERT_TRUE(run.finished);
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  ASSERT_EQ(gif->ImageCount, 101);  // ticks 1, 3, ..., 199 and the end, 200
  const GifImageDesc& first = gif->SavedImages[0].ImageDesc;
  EXPECT_EQ(first.Width * first.Height, kScreenWidth * kScreenHeight);
  for (int i = 1; i < gif->ImageCount; ++i) {
    const GifImageDesc& d = gif->SavedImages[i].ImageDesc;
    // The creatures keep to the arena and the panels lie below it: the grey
    // around them never changes.
    EXPECT_GE(d.Left, 10) << i;
    EXPECT_GE(d.Top, 100) << i;
    EXPECT_LE(d.Left + d.Width, 631) << i;
    GraphicsControlBlock control{};
    ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
    EXPECT_NE(control.TransparentColor, NO_TRANSPARENT_COLOR) << i;
  }
  DGifCloseFile(gif, &error);
  std::remove(path.c_str());
}

// A recording started in the middle of a run (the window's "Record") keeps
// its first frame at once and then one every `every` ticks from there.
TEST(Recording, StartedLateCountsItsFramesFromItsFirstTick) {
  const std::string path = TempPath("late.gif");
  auto opened = GifRecorder::Open(path, 10);
  ASSERT_TRUE(opened) << opened.failure().line;
  GifRecorder* recorder = opened->get();
  Screen screen;
  for (std::int32_t t = 5003; t <= 5034; ++t) {
    screen.pixel[t] = static_cast<std::uint8_t>(t % 16);
    recorder->AfterTick(screen, t);
  }
  const Result<> finished = recorder->Finish(screen, 5034);
  ASSERT_TRUE(finished) << finished.failure().line;
  const DecodedGif gif = DecodeGif(path);
  ASSERT_TRUE(gif.ok);
  std::vector<std::string> comments;
  for (const auto& f : gif.frames) comments.push_back(f.comment);
  EXPECT_EQ(comments, (std::vector<std::string>{"tick 5003", "tick 5013", "tick 5023", "tick 5033", "tick 5034"}));
  EXPECT_EQ(gif.frames.back().picture.pixel, screen.pixel);
  std::remove(path.c_str());
}

// Finished in the tick of its last frame, a recording adds no frame, but the
// last is the screen given to Finish, should anything have drawn since.
TEST(Recording, TheLastFrameIsTheFinalScreen) {
  const std::string path = TempPath("last.gif");
  auto opened = GifRecorder::Open(path, 5);
  ASSERT_TRUE(opened) << opened.failure().line;
  GifRecorder* recorder = opened->get();
  Screen screen;
  for (std::int32_t t = 1; t <= 6; ++t) recorder->AfterTick(screen, t);
  screen.pixel[7777] = 9;
  const Result<> finished = recorder->Finish(screen, 6);
  ASSERT_TRUE(finished) << finished.failure().line;
  EXPECT_EQ(recorder->frames(), 2);
  const DecodedGif gif = DecodeGif(path);
  ASSERT_EQ(gif.frames.size(), 2u);
  EXPECT_EQ(gif.frames[1].comment, "tick 6");
  EXPECT_EQ(gif.frames[1].picture.pixel, screen.pixel);
  std::remove(path.c_str());
}

TEST(Recording, RefusesATargetItCannotWriteAndAFrameOfNoTicks) {
  const auto nowhere = GifRecorder::Open("/nonexistent/dir/r.gif", 10);
  ASSERT_FALSE(nowhere);
  EXPECT_EQ(nowhere.failure().line, "No such file or directory");
  const auto no_ticks = GifRecorder::Open(TempPath("never.gif"), 0);
  ASSERT_FALSE(no_ticks);
  EXPECT_EQ(no_ticks.failure().line, "a frame needs at least 1 tick, not 0");
  EXPECT_FALSE(std::filesystem::exists(TempPath("never.gif")));
}

// A full disk is found out at the latest when the file is committed.
TEST(Recording, AFailedWriteFailsTheFinish) {
  auto opened = GifRecorder::Open("/dev/full", 1);
  ASSERT_TRUE(opened) << opened.failure().line;
  GifRecorder* recorder = opened->get();
  Screen screen;
  for (int t = 1; t <= 3; ++t) {
    screen.pixel[t * 1000] = static_cast<std::uint8_t>(t);
    recorder->AfterTick(screen, t);
  }
  const Result<> finished = recorder->Finish(screen, 3);
  ASSERT_FALSE(finished);
  EXPECT_EQ(finished.failure().line, "No space left on device");
}

}  // namespace
}  // namespace quorblet
