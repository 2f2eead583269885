// The changed rectangle: whole rows compared first, then the first and last
// differing column of each changed row, eight pixels at a time.
#include "record/changed_box.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace quorblet {

namespace {

constexpr int kWords = kScreenWidth / 8;
static_assert(kScreenWidth % 8 == 0);
// The first pixel of a word is its lowest byte.
static_assert(std::endian::native == std::endian::little);

std::uint64_t Word(const std::uint8_t* row, int i) {
  std::uint64_t w;
  std::memcpy(&w, row + 8 * i, sizeof w);
  return w;
}

// The first differing column of two rows known to differ.
int FirstDifference(const std::uint8_t* a, const std::uint8_t* b) {
  for (int i = 0;; ++i) {
    const std::uint64_t x = Word(a, i) ^ Word(b, i);
    if (x != 0) return 8 * i + std::countr_zero(x) / 8;
  }
}

// The last differing column of two rows known to differ.
int LastDifference(const std::uint8_t* a, const std::uint8_t* b) {
  for (int i = kWords - 1;; --i) {
    const std::uint64_t x = Word(a, i) ^ Word(b, i);
    if (x != 0) return 8 * i + 7 - std::countl_zero(x) / 8;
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
