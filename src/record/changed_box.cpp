// The changed rectangle: whole rows compared first, then the first and last
// differing column of each changed row, eight pixels at a time.
#include "record/changed_box.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace quorblet {

namespace {

constexpr int kWords = kScreenWidth / 8;
static_assert(kScreenWidth % 8 == 0);

std::uint64_t Word(const std::uint8_t* row, int i) {
  std::uint64_t w;
  std::memcpy(&w, row + 8 * i, sizeof w);
  return w;
}

// The first differing column of two rows known to differ.
int FirstDifference(const std::uint8_t* a, const std::uint8_t* b) {
  for (int i = 0;; ++i) {
    const std::uint64_t x = Word(a, i) ^ Word(b, i);
    if (x != 0) return 8 * i + __builtin_ctzll(x) / 8;  // little-endian: low byte first
  }
}

// The last differing column of two rows known to differ.
int LastDifference(const std::uint8_t* a, const std::uint8_t* b) {
  for (int i = kWords - 1;; --i) {
    const std::uint64_t x = Word(a, i) ^ Word(b, i);
    if (x != 0) return 8 * i + 7 - __builtin_clzll(x) / 8;
  }
}

}  // namespace

std::optional<PixelBox> ChangedBox(const Screen& before, const Screen& after) {
  PixelBox box{kScreenWidth, kScreenHeight, -1, -1};
  for (int y = 0; y < kScreenHeight; ++y) {
    const std::uint8_t* a = before.row(y);
    const std::uint8_t* b = after.row(y);
    if (std::memcmp(a, b, kScreenWidth) == 0) continue;
    if (box.bottom < 0) box.top = y;
    box.bottom = y;
    box.left = std::min(box.left, FirstDifference(a, b));
    box.right = std::max(box.right, LastDifference(a, b));
  }
  if (box.bottom < 0) return std::nullopt;
  return box;
}

}  // namespace quorblet
