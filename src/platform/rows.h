// Filling and copying one row of pixels, the two operations under every bar
// and every image. Rows of a creature's width (12) and a histogram bar's (7
// or 8) are the common case: they are done with a few word moves instead of
// a call into the C library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quorblet::rows {

inline void Fill(std::uint8_t* p, std::uint8_t value, std::size_t n) {
  if (n >= 8 && n <= 16) {
    const std::uint64_t v = 0x0101010101010101ull * value;
    std::memcpy(p, &v, 8);
    std::memcpy(p + n - 8, &v, 8);  // overlaps the first word when n < 16
  } else if (n >= 4 && n < 8) {
    const std::uint32_t v = 0x01010101u * value;
    std::memcpy(p, &v, 4);
    std::memcpy(p + n - 4, &v, 4);
  } else {
    std::memset(p, value, n);
  }
}

inline void Copy(std::uint8_t* d, const std::uint8_t* s, std::size_t n) {
  if (n >= 8 && n <= 16) {
    std::uint64_t a, b;
    std::memcpy(&a, s, 8);
    std::memcpy(&b, s + n - 8, 8);
    std::memcpy(d, &a, 8);
    std::memcpy(d + n - 8, &b, 8);
  } else {
    std::memcpy(d, s, n);
  }
}

// A 12 x 12 block from s (rows of 12) to d (rows of pitch). All twelve rows
// are read before the first is written: the two may overlap as far as the
// compiler knows, and it would otherwise keep each load behind the stores
// before it.
inline void Copy12x12(std::uint8_t* d, std::size_t pitch, const std::uint8_t* s) {
  std::uint64_t a[12];
  std::uint32_t b[12];
  for (int y = 0; y < 12; ++y) {
    std::memcpy(&a[y], s + 12 * y, 8);
    std::memcpy(&b[y], s + 12 * y + 8, 4);
  }
  for (int y = 0; y < 12; ++y, d += pitch) {
    std::memcpy(d, &a[y], 8);
    std::memcpy(d + 8, &b[y], 4);
  }
}

}  // namespace quorblet::rows
