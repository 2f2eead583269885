// The recorder's LZW compression gives, byte for byte, the file that giflib's
// own compressor gives for the same pixels: across clear codes, widths and
// the pixel sizes, from one pixel to many tables' worth.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "record/lzw.h"

namespace quorblet {
namespace {

int Append(GifFileType* gif, const GifByteType* bytes, int length) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
  return length;
}

// A one-image GIF of the pixels (width pixels a row), compressed by giflib
// or by LzwEncoder and handed to giflib as code blocks.
std::string Gif(std::vector<std::uint8_t> pixels, int width, int bits, bool ours) {
  std::string bytes;
  int error = 0;
  GifFileType* gif = EGifOpen(&bytes, Append, &error);
  std::vector<GifColorType> colours(1u << bits);
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = {static_cast<GifByteType>(i), 0, 0};
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  const int height = static_cast<int>(pixels.size()) / width;
  EXPECT_EQ(EGifPutScreenDesc(gif, width, height, bits, 0, map), GIF_OK);
  GifFreeMapObject(map);
  EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr), GIF_OK);
  if (ours) {
    LzwEncoder lzw;
    std::vector<std::uint8_t> blocks;
    lzw.Encode(pixels.data(), pixels.size(), bits, &blocks);
    for (std::size_t at = 0; at < blocks.size(); at += blocks[at] + 1u) {
      EXPECT_LE(at + blocks[at] + 1u, blocks.size());
      EXPECT_EQ(at == 0 ? EGifPutCode(gif, bits, &blocks[at]) : EGifPutCodeNext(gif, &blocks[at]), GIF_OK);
    }
    EXPECT_EQ(EGifPutCodeNext(gif, nullptr), GIF_OK);
  } else {
    EXPECT_EQ(EGifPutLine(gif, pixels.data(), static_cast<int>(pixels.size())), GIF_OK);
  }
  EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
  return bytes;
}

TEST(Lzw, CodesAsGiflibDoes) {
  std::mt19937 random(11);
  const auto noise = [&](std::size_t n, int colours) {
    std::vector<std::uint8_t> p(n);
    for (auto& v : p) v = static_cast<std::uint8_t>(random() % colours);
    return p;
  };
  const struct {
    const char* what;
    int bits, width;
    std::vector<std::uint8_t> pixels;
  } cases[] = {
      {"one pixel", 4, 1, {9}},
      {"two pixels", 4, 2, {3, 3}},
      {"a long run of one colour", 4, 500, std::vector<std::uint8_t>(500 * 200, 7)},
      {"noise in 16 colours: the table fills many times", 4, 640, noise(640 * 300, 16)},
      {"noise in 3 colours", 4, 100, noise(100 * 100, 3)},
      {"runs of noise lengths", 4, 333,
       [&] {
         std::vector<std::uint8_t> p;
         while (p.size() < 333 * 200) p.insert(p.end(), random() % 40 + 1, static_cast<std::uint8_t>(random() % 16));
         p.resize(333 * 200);
         return p;
       }()},
      {"2-bit pixels", 2, 256, noise(256 * 256, 4)},
      {"8-bit pixels", 8, 256, noise(256 * 256, 256)},
  };
  for (const auto& c : cases) {
    const std::string theirs = Gif(c.pixels, c.width, c.bits, false);
    const std::string ours = Gif(c.pixels, c.width, c.bits, true);
    EXPECT_EQ(ours.size(), theirs.size()) << c.what;
    EXPECT_TRUE(ours == theirs) << c.what;
  }
}

}  // namespace
}  // namespace quorblet
