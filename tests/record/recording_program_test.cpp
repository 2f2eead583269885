// quorblet-batch --record: the frames are the screenshots of their ticks, the
// run is the same with or without its recording, and every failure is one
// line and a status.
#include <gtest/gtest.h>
#include <png.h>

#include <unistd.h>

#include <filesystem>
#include <regex>

#include "apps/child_process.h"
#include "apps/run_program.h"
#include "gif_decode.h"
#include "record/gif_recorder.h"

namespace quorblet {
namespace {

namespace fs = std::filesystem;
using testing::LastLine;
using testing::RunApp;

// The tests end by counting the folder's entries exactly, so each needs a folder that starts empty
// and that nothing else writes to.
std::string Folder() { return testing::FreshFolder("recordings"); }

// The batch runner's screenshot of seed after ticks, as palette indices.
Screen Screenshot(const std::string& seed, const std::string& ticks, const std::string& dir) {
  const std::string path = dir + "/shot" + ticks + ".png";
  const auto r = RunApp("quorblet-batch", "--seed " + seed + " --ticks " + ticks + " --screenshot " + path);
  EXPECT_EQ(r.status, 0) << r.err;
  Screen s;
  // libpng's simplified API needs the struct zeroed and its version set before the first call on
  // it.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    ADD_FAILURE() << image.message;
    return s;
  }
  // The format has to be set before the buffer is sized, since PNG_IMAGE_SIZE depends on it. With
  // three bytes a pixel and no row padding, pixel 5 is bytes 15 to 17.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    ADD_FAILURE() << image.message;
    return s;
  }
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
    const png_byte* p = &rgb[i * 3];
    int index = 0;
    while (index < 16 &&
           !(kVgaPalette[index].r == p[0] && kVgaPalette[index].g == p[1] && kVgaPalette[index].b == p[2])) {
      ++index;
    }
    s.pixel[i] = static_cast<std::uint8_t>(index);  // 16: not a VGA colour, never equal
  }
  // Removed so that a caller's count of the folder's entries sees the recording alone.
  fs::remove(path);
  return s;
}

TEST(RecordingProgram, FramesAreTheScreenshotsOfTheirTicks) {
  const std::string dir = Folder();
  const std::string gif = dir + "/run.gif";
  const auto recorded = RunApp("quorblet-batch", "--seed 9 --ticks 45 --record " + gif + " --record-every 20");
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  const auto plain = RunApp("quorblet-batch", "--seed 9 --ticks 45");
  // Recording must neither alter the run's results nor print anything of its own.
  EXPECT_EQ(recorded.out, plain.out);
  EXPECT_EQ(recorded.err, plain.err);

  const testing::DecodedGif d = testing::DecodeGif(gif);
  ASSERT_TRUE(d.ok);
  // Every 20 ticks from tick 1 gives 1, 21 and 41; the next would be 61, past the end, so the last
  // tick, 45, is added as a frame of its own.
  const char* ticks[] = {"1", "21", "41", "45"};
  ASSERT_EQ(d.frames.size(), std::size(ticks));
  for (std::size_t i = 0; i < std::size(ticks); ++i) {
    EXPECT_EQ(d.frames[i].comment, std::string("tick ") + ticks[i]);
    // Each screenshot comes from a separate run of the same seed stopped at that tick, so this
    // also relies on a seed always playing out the same way.
    EXPECT_EQ(testing::FirstDifference(d.frames[i].picture, Screenshot("9", ticks[i], dir)), "") << "tick " << ticks[i];
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1) << "no temporary left";
}

TEST(RecordingProgram, KeepsAFrameEveryFifteenTicksUnlessTold) {
  const std::string dir = Folder();
  ASSERT_EQ(RunApp("quorblet-batch", "--seed 9 --ticks 40 --record " + dir + "/r.gif").status, 0);
  const testing::DecodedGif d = testing::DecodeGif(dir + "/r.gif", false);
  // Ticks 1, 16 and 31, then the end at 40, which falls between two samples.
  ASSERT_EQ(d.frames.size(), 4u);
  EXPECT_EQ(kDefaultRecordEvery, 15);
  EXPECT_EQ(d.frames[1].comment, "tick 16");
  EXPECT_EQ(d.frames[2].comment, "tick 31");
  EXPECT_EQ(d.frames[3].comment, "tick 40");
}

TEST(RecordingProgram, FailuresAreOneLineAndAStatus) {
  const std::string dir = Folder();
  // /dev/full opens but refuses every write, so that failure comes with the recording under way
  // and gives status 1. A target that cannot be opened, or options that are refused, give 2.
  const struct {
    std::string args;
    int status;
    std::string line;  // empty: any one line
  } cases[] = {
      {"--seed 1 --ticks 300 --record /dev/full", 1,
       "quorblet-batch: cannot write the recording '/dev/full': No space left on device"},
      {"--seed 1 --record " + dir + "/no/r.gif", 2,
       "quorblet-batch: cannot write the recording '" + dir + "/no/r.gif': No such file or directory"},
      {"--seed 1 --no-draw --record " + dir + "/r.gif", 2, ""},
      {"--seeds 1-2 --record " + dir + "/r.gif", 2, ""},
      {"--seed 1 --record-every 5", 2, ""},
      {"--seed 1 --record " + dir + "/r.gif --record-every 0", 2, ""},
      {"--seed 1 --record", 2, ""},
  };
  for (const auto& c : cases) {
    const auto r = RunApp("quorblet-batch", c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
    if (!c.line.empty()) {
      EXPECT_EQ(r.err, c.line + "\n") << c.args;
    }
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 0) << "nothing written";
}

// Stopped by a signal, a recorded run finishes its recording as of the tick
// it ended in: the last frame is the screenshot of that tick.
TEST(RecordingProgram, ASignalledRunFinishesItsRecording) {
  const std::string dir = Folder();
  // Seed 726 dies out early and runs on empty for as long as it is let.
  testing::ChildProcess run("quorblet-batch", {"--seed", "726", "--ticks", "100000000", "--record", dir + "/r.gif",
                                               "--record-every", "1000"});
  // Waiting for output makes sure the run is well under way when the signal arrives; the huge tick
  // count keeps it from ending first.
  ASSERT_TRUE(run.WaitForLines(40));
  run.Signal(SIGINT);
  // 128 plus SIGINT's number, 2, as shells report it.
  EXPECT_EQ(run.Wait(), 130);
  std::smatch m;
  // The match results point into this string, so it must be a named variable that outlives them.
  const std::string end = LastLine(run.Err());
  ASSERT_TRUE(std::regex_match(end, m, std::regex("ended: interrupted ([0-9]+)"))) << run.Err();
  const std::string n = m[1];
  const int tick = std::stoi(n);

  const testing::DecodedGif d = testing::DecodeGif(dir + "/r.gif", false);
  ASSERT_TRUE(d.ok);
  // Stopped at tick 2500, the frames are 1, 1001 and 2001 (2499 / 1000 + 1 = 3) plus one for the
  // end, as 499 ticks remain. Stopped at 2001, nothing remains and the count stays 3.
  ASSERT_EQ(static_cast<int>(d.frames.size()), (tick - 1) / 1000 + 1 + ((tick - 1) % 1000 != 0));
  EXPECT_EQ(d.frames.back().comment, "tick " + n);
  EXPECT_EQ(testing::FirstDifference(d.frames.back().picture, Screenshot("726", n, dir)), "");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1) << "no temporary left";
}

}  // namespace
}  // namespace quorblet
