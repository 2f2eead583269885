// A recording read back with giflib: its screen, palette and loop, and every
// frame composed over the ones before it as a viewer shows them.
#pragma once

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace quorblet::testing {

struct DecodedFrame {
  Screen picture;  // the whole screen once this frame is drawn
  int delay = -1;  // hundredths of a second
  int disposal = -1;
  std::string comment;  // the comment before the frame, if any
};

struct DecodedGif {
  bool ok = false;
  int width = 0, height = 0;
  std::vector<Rgb> palette;  // the global colour table
  bool loops_for_ever = false;
  std::vector<DecodedFrame> frames;
};

inline std::string CommentOf(const SavedImage& image) {
  for (int i = 0; i < image.ExtensionBlockCount; ++i) {
    const ExtensionBlock& e = image.ExtensionBlocks[i];
    if (e.Function == COMMENT_EXT_FUNC_CODE) return std::string(reinterpret_cast<char*>(e.Bytes), e.ByteCount);
  }
  return "";
}

// The NETSCAPE2.0 block with a loop count of 0 among the first image's.
inline bool LoopsForEver(const SavedImage& image) {
  for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
    const ExtensionBlock& name = image.ExtensionBlocks[i];
    const ExtensionBlock& data = image.ExtensionBlocks[i + 1];
    if (name.Function == APPLICATION_EXT_FUNC_CODE && name.ByteCount == 11 &&
        std::memcmp(name.Bytes, "NETSCAPE2.0", 11) == 0 && data.Function == CONTINUE_EXT_FUNC_CODE &&
        data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0) {
      return true;
    }
  }
  return false;
}

// Reads the file; ok is false (with a failure noted) when giflib cannot.
// With every_picture false only the last frame's picture is kept.
inline DecodedGif DecodeGif(const std::string& path, bool every_picture = true) {
  DecodedGif d;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) {
    ADD_FAILURE() << path << ": " << GifErrorString(error);
    return d;
  }
  if (DGifSlurp(gif) != GIF_OK) {
    ADD_FAILURE() << path << ": " << GifErrorString(gif->Error);
    DGifCloseFile(gif, &error);
    return d;
  }
  d.width = gif->SWidth;
  d.height = gif->SHeight;
  if (gif->SColorMap != nullptr) {
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      d.palette.push_back({c.Red, c.Green, c.Blue});
    }
  }
  if (gif->ImageCount > 0) d.loops_for_ever = LoopsForEver(gif->SavedImages[0]);
  Screen canvas;
  canvas.pixel.fill(0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, i, &control);
    const GifImageDesc& box = image.ImageDesc;
    EXPECT_TRUE(box.Left >= 0 && box.Top >= 0 && box.Left + box.Width <= kScreenWidth &&
                box.Top + box.Height <= kScreenHeight)
        << "frame " << i;
    EXPECT_EQ(box.ColorMap, nullptr) << "frame " << i << " has a palette of its own";
    EXPECT_FALSE(box.Interlace);
    for (int y = 0; y < box.Height; ++y) {
      for (int x = 0; x < box.Width; ++x) {
        const int v = image.RasterBits[y * box.Width + x];
        if (v == control.TransparentColor) continue;
        canvas.row(box.Top + y)[box.Left + x] = static_cast<std::uint8_t>(v);
      }
    }
    DecodedFrame& f = d.frames.emplace_back();
    if (every_picture || i + 1 == gif->ImageCount) f.picture = canvas;
    f.delay = control.DelayTime;
    f.disposal = control.DisposalMode;
    f.comment = CommentOf(image);
  }
  DGifCloseFile(gif, &error);
  d.ok = true;
  return d;
}

// Where two screens first differ, or "" when they are the same.
inline std::string FirstDifference(const Screen& got, const Screen& want) {
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (got.at(x, y) != want.at(x, y)) {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(got.at(x, y)) + ", not " +
               std::to_string(want.at(x, y));
      }
    }
  }
  return "";
}

}  // namespace quorblet::testing
