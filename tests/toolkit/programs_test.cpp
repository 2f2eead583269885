// The gallery and the sample dialog as programs: screenshots, outcomes of
// scripted keys, and their argument errors.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "apps/run_program.h"

namespace quorblet {
namespace {

// A screenshot as rows of RGB bytes (empty when it cannot be read).
struct Png {
  // When the file cannot be opened or is no PNG, width and height stay 0, so the width assertions
  // in the tests stop before at() indexes an empty rgb.
  explicit Png(const std::string& path) {
    png_image image{};
    // libpng's simplified reader refuses an image whose version is not set, and it wants the other
    // fields zeroed, as the braces above leave them.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return;
    // The format is chosen after the header is read and before PNG_IMAGE_SIZE, which depends on
    // it. RGB makes libpng convert whatever the file holds to three bytes a pixel, the step at()
    // counts in.
    image.format = PNG_FORMAT_RGB;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without padding, which the offset in at() relies on.
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) rgb.clear();
  }
  // The palette index the pixel shows, -1 if it is none of the 16.
  int at(int x, int y) const {
    // The order is the index, so 4 is red and 7 light grey. Entry 6 is the VGA brown with its
    // green at 85, not a dark yellow of 170, 170, 0.
    static const int vga[16][3] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                                   {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                                   {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                                   {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
    // Rows run from the top. At width 640 the pixel (10, 10) starts at byte (10 * 640 + 10) * 3 =
    // 19230. There is no range check, so x and y must lie inside the picture.
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    for (int i = 0; i < 16; ++i)
      if (p[0] == vga[i][0] && p[1] == vga[i][1] && p[2] == vga[i][2]) return i;
    // The match is exact: a colour one step off in a single channel gives -1, which equals none of
    // the indices the tests expect.
    return -1;
  }
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

class Programs : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test's body from running. Both programs are asked for, even by a
  // test that starts only one of them.
  void SetUp() override {
    if (!testing::ProgramBuilt("quorblet-dialogs") || !testing::ProgramBuilt("quorblet-gallery"))
      GTEST_SKIP() << "the window programs are not built here";
  }
  // The process id keeps test processes that run side by side from writing over each other's
  // picture. The tests within one process share the name.
  std::string shot = ::testing::TempDir() + "toolkit_shot_" + std::to_string(getpid()) + ".png";
};

// Focus starts on field 2 and Tab walks 3, 4, 5, 6, 7. In the third case 'x' replaces the whole of
// "finch", Tab and space tick check 3, two more Tabs reach radio 5, and space there clears radio
// 4. The keys then run out, so the result is 0, as it is after Escape (27), yet the changed
// records are still printed.
TEST_F(Programs, TheDialogPrintsWhatTheKeysLeftInItsRecords) {
  // Codes from 256 up carry the second code of a two-code key: 335 is 256 + 79, End, and 271 is
  // 256 + 15, Shift-Tab. End keeps the text, so two backspaces leave "fin", and Shift-Tab followed
  // by Tab comes back to the field before Enter.
  struct Case {
    const char* keys;
    const char* out;
  } cases[] = {
      {"\"\"", "result: 0\nfield 2: finch\ncheck 3: 0\nradio 4: 1\nradio 5: 0\n"},
      {"27", "result: 0\nfield 2: finch\ncheck 3: 0\nradio 4: 1\nradio 5: 0\n"},
      {"120,9,32,9,9,32", "result: 0\nfield 2: x\ncheck 3: 1\nradio 4: 0\nradio 5: 1\n"},
      {"120,9,32,13", "result: 6\nfield 2: x\ncheck 3: 1\nradio 4: 1\nradio 5: 0\n"},
      {"9,9,9,9,9,13", "result: 7\nfield 2: finch\ncheck 3: 0\nradio 4: 1\nradio 5: 0\n"},
      {"335,8,8,271,9,13", "result: 6\nfield 2: fin\ncheck 3: 0\nradio 4: 1\nradio 5: 0\n"},
      // Typing past the field's 16 characters in insert mode adds nothing.
      {"97,98,99,100,101,102,103,104,105,106,107,108,109,110,111,112,113,114",
       "result: 0\nfield 2: abcdefghijklmnop\ncheck 3: 0\nradio 4: 1\nradio 5: 0\n"},
  };
  for (const Case& c : cases) {
    const auto r = testing::RunApp("quorblet-dialogs", "--screenshot " + shot + " --keys " + c.keys);
    EXPECT_EQ(r.status, 0) << c.keys << r.err;
    EXPECT_EQ(r.out, c.out) << c.keys;
    EXPECT_EQ(r.err, "") << c.keys;
  }
}

TEST_F(Programs, TheDialogScreenshotShowsTheOpenDialogOrTheRestoredScreen) {
  // These keys hold neither Enter nor Escape, so the dialog is still open when the picture is
  // taken.
  auto r = testing::RunApp("quorblet-dialogs", "--screenshot " + shot + " --keys 120,9,32");
  ASSERT_EQ(r.status, 0) << r.err;
  Png open(shot);
  ASSERT_EQ(open.width, 640);
  ASSERT_EQ(open.height, 480);
  EXPECT_EQ(open.at(10, 10), 3) << "cyan around the dialog";
  EXPECT_EQ(open.at(170, 120), 15) << "the panel's raised bevel";
  EXPECT_EQ(open.at(300, 250), 7) << "its face";
  // The check box at (190, 170): checked, so its cross's red centre.
  EXPECT_EQ(open.at(195, 175), 4);

  // Enter closes the dialog, so this second picture, written over the first, shows what closing it
  // put back.
  r = testing::RunApp("quorblet-dialogs", "--screenshot " + shot + " --keys 13");
  ASSERT_EQ(r.status, 0) << r.err;
  Png restored(shot);
  ASSERT_EQ(restored.width, 640);
  // The whole screen is counted instead of sampled: one pixel left behind by the dialog makes the
  // sum fall short of 307200.
  int cyan = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) cyan += restored.at(x, y) == 3;
  EXPECT_EQ(cyan, 640 * 480);
  std::remove(shot.c_str());
}

TEST_F(Programs, BadArgumentsGiveOneLineAndStatusTwo) {
  const char* cases[] = {
      "--keys 1",
      "--screenshot f.png",
      "--screenshot f.png --keys 1,,2",
      "--screenshot f.png --keys 0",
      "--screenshot f.png --keys 600",
      "--screenshot f.png --keys abc",
      "--screenshot f.png --keys 1 --keys 2",
      "--bogus",
      "--screenshot \"\" --keys 1",
      // The choices go to standard output: the screenshot may not.
      "--screenshot - --keys 13",
      "--screenshot /dev/stdout --keys 13",
  };
  for (const char* args : cases) {
    const auto r = testing::RunApp("quorblet-dialogs", args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    // Counting newlines holds the message to exactly one finished line; no message or a longer
    // usage text would fail.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
  }
  const auto g = testing::RunApp("quorblet-gallery", "--bogus");
  EXPECT_EQ(g.status, 2);
  EXPECT_EQ(std::count(g.err.begin(), g.err.end(), '\n'), 1);
}

// The copy lies 400 - 20 = 380 columns to the right of its source. The comparison asserts, so it
// stops at the first differing pixel instead of reporting up to 61 * 31 of them.
TEST_F(Programs, TheGalleryScreenshotHoldsThePieces) {
  const auto r = testing::RunApp("quorblet-gallery", "--screenshot " + shot);
  ASSERT_EQ(r.status, 0) << r.err;
  Png p(shot);
  ASSERT_EQ(p.width, 640);
  EXPECT_EQ(p.at(0, 0), 7) << "light grey screen";
  EXPECT_EQ(p.at(20, 20), 15) << "the raised box";
  EXPECT_EQ(p.at(100, 20), 8) << "the sunken box";
  // The copy of the raised box at (400, 20), pixel for pixel.
  for (int y = 20; y <= 50; ++y)
    for (int x = 20; x <= 80; ++x) ASSERT_EQ(p.at(x + 380, y), p.at(x, y)) << x << "," << y;
  EXPECT_EQ(p.at(25, 125), 4) << "the first check box is checked";
  EXPECT_EQ(p.at(85, 125), 15) << "the last one cleared again";
  EXPECT_EQ(p.at(349, 159), 0) << "a default-button frame";
  EXPECT_EQ(p.at(439, 159), 7) << "and one erased";
  // A failed ASSERT returns before this line, so the picture then stays in the temporary
  // directory.
  std::remove(shot.c_str());
}

}  // namespace
}  // namespace quorblet
