// Building a frame's patch. The transparent index is a colour that no changed
// pixel takes: a pixel left unchanged may then be written as that colour
// whatever it shows (one that shows that very colour stays right either way).
// The loops run over whole rows of the box and are written so the compiler
// can take many pixels at a time where they can.
#include "record/frame_patch.h"

#include <cstring>

namespace quorblet {

namespace {

void CopyBox(const Screen& s, const PixelBox& box, std::uint8_t* out) {
  const int w = box.width();
  for (int y = box.top; y <= box.bottom; ++y, out += w) std::memcpy(out, s.row(y) + box.left, w);
}

// Whether a pixel of the box changes to colour c.
bool ChangesTo(const Screen& before, const Screen& after, const PixelBox& box, std::uint8_t c) {
  const int w = box.width();
  unsigned char hit = 0;
  for (int y = box.top; y <= box.bottom; ++y) {
    const std::uint8_t* __restrict a = before.row(y) + box.left;
    const std::uint8_t* __restrict b = after.row(y) + box.left;
    for (int x = 0; x < w; ++x) hit |= (a[x] != b[x]) & (b[x] == c);
  }
  return hit != 0;
}

// The colours that the changed pixels of the box take, one bit a colour.
unsigned ChangedColours(const Screen& before, const Screen& after, const PixelBox& box) {
  bool seen[16] = {};
  for (int y = box.top; y <= box.bottom; ++y) {
    const std::uint8_t* a = before.row(y);
    const std::uint8_t* b = after.row(y);
    for (int x = box.left; x <= box.right; ++x) {
      if (a[x] != b[x]) seen[b[x] & 15] = true;
    }
  }
  unsigned used = 0;
  for (int c = 0; c < 16; ++c) used |= unsigned{seen[c]} << c;
  return used;
}

// The box with its unchanged pixels written as the mask colour, except where
// the pixel's own colour carries on the run before it: both are right, and
// longer runs compress better (by a sixth on a whole run). Eight pixels at
// once where that is plain: unchanged after the mask colour, all the mask
// colour; all of the colour of the run they follow, that colour.
void MaskBox(const Screen& before, const Screen& after, const PixelBox& box, std::uint8_t mask,
             std::uint8_t* __restrict out) {
  const int w = box.width();
  constexpr std::uint64_t kBytes = 0x0101010101010101ull;
  const std::uint64_t masks = kBytes * mask;
  for (int y = box.top; y <= box.bottom; ++y, out += w) {
    const std::uint8_t* a = before.row(y) + box.left;
    const std::uint8_t* b = after.row(y) + box.left;
    std::uint8_t last = mask;
    int x = 0;
    while (x < w) {
      if (x + 8 <= w) {
        std::uint64_t was, now;
        std::memcpy(&was, a + x, 8);
        std::memcpy(&now, b + x, 8);
        if (last == mask && was == now) {
          std::memcpy(out + x, &masks, 8);
          x += 8;
          continue;
        }
        if (now == kBytes * last) {
          std::memcpy(out + x, &now, 8);
          x += 8;
          continue;
        }
      }
      const std::uint8_t v = b[x];
      last = ((a[x] != v) | (v == last)) ? v : mask;
      out[x++] = last;
    }
  }
}

// A colour no changed pixel takes, or -1 when they take all 16; the hint
// (the last frame's) is tried first, as it is most often free again.
int FreeColour(const Screen& before, const Screen& after, const PixelBox& box, int hint) {
  if (hint >= 0 && !ChangesTo(before, after, box, static_cast<std::uint8_t>(hint))) return hint;
  const unsigned used = ChangedColours(before, after, box);
  for (int c = 0; c < 16; ++c) {
    if ((used >> c & 1) == 0) return c;
  }
  return -1;
}

}  // namespace

void MakePatch(const Screen* previous, const Screen& next, FramePatch& patch) {
  PixelBox box{0, 0, kScreenWidth - 1, kScreenHeight - 1};
  int transparent = -1;
  if (previous != nullptr) {
    box = ChangedBox(*previous, next).value_or(PixelBox{0, 0, 0, 0});
    transparent = FreeColour(*previous, next, box, patch.transparent);
  }
  patch.box = box;
  patch.transparent = transparent;
  patch.pixels.resize(static_cast<std::size_t>(box.width()) * box.height());
  if (transparent < 0) {
    CopyBox(next, box, patch.pixels.data());
  } else {
    MaskBox(*previous, next, box, static_cast<std::uint8_t>(transparent), patch.pixels.data());
  }
}

}  // namespace quorblet
