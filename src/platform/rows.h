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

inline void Copy12(std::uint8_t* d, const std::uint8_t* s) {
  std::uint64_t a;
  std::uint32_t b;
  std::memcpy(&a, s, 8);
  std::memcpy(&b, s + 8, 4);
  std::memcpy(d, &a, 8);
  std::memcpy(d + 8, &b, 4);
}

}  // namespace quorblet::rows
