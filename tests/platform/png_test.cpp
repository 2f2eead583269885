// Screenshots: the PNG holds the screen in the VGA colours, exactly.
#include <png.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless_backend.h"

namespace quorblet {
namespace {

// Only builds the path; the test that writes the file also removes it.
std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string("quorblet_") + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" + name))
      .string();
}

TEST(Png, TheScreenComesBackPixelForPixelInTheVgaColours) {
  Screen screen;
  // Each colour runs for three pixels and each row starts one colour later, so (3, 0) and (0, 1)
  // are both 1. All sixteen colours appear, and a shifted row or swapped axes would show.
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) screen.row(y)[x] = static_cast<std::uint8_t>((x / 3 + y) % 16);
  const std::string path = TempPath("shot.png");
  const Result<> written = write_png(screen, path);
  ASSERT_TRUE(written) << written.failure().line;

  png_image image{};
  // libpng's simplified API needs a zeroed struct with the version set before the first call.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 480u);
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it: 640 * 480 * 3 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  std::filesystem::remove(path);

  int wrong = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const Rgb& c = kVgaPalette[screen.at(x, y)];
      // Rows are packed without padding, so pixel (2, 1) starts at byte (640 + 2) * 3 = 1926.
      const png_byte* p = &rgb[(y * kScreenWidth + x) * 3];
      wrong += p[0] != c.r || p[1] != c.g || p[2] != c.b;
    }
  EXPECT_EQ(wrong, 0);
}

TEST(Png, AnUnwritablePathFailsWithAReason) {
  Screen screen;
  const Result<> written = write_png(screen, "/nonexistent-dir/quorblet/shot.png");
  ASSERT_FALSE(written);
  // The failure line carries the path and the system's reason.
  EXPECT_EQ(written.failure().line, "cannot write /nonexistent-dir/quorblet/shot.png: No such file or directory");
  EXPECT_FALSE(write_png(screen, std::filesystem::temp_directory_path().string()));  // a directory
}

}  // namespace
}  // namespace quorblet
