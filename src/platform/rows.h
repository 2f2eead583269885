// Filling and copying one row of pixels, the two operations under every bar
// and every image. Rows of a creature's width (12) and a histogram bar's (7
// or 8) are the common case: they are done with a few word moves instead of
// a call into the C library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__aarch64__) && defined(__ARM_NEON)
#include <arm_neon.h>
#endif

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

// Copy12x12 where each row of d is followed by at least 4 more bytes that
// may be read and written back: each row is one 16-byte read of the screen,
// its first 12 bytes replaced, and one 16-byte write, half the writes of
// Copy12x12. The 4 bytes after a row are written back as they were read.
inline void Copy12x12Wide(std::uint8_t* d, std::size_t pitch, const std::uint8_t* s) {
#if defined(__SSE2__)
  const __m128i keep = _mm_set_epi32(-1, 0, 0, 0);  // bytes 12 to 15
#pragma GCC unroll 11
  for (int y = 0; y < 11; ++y, d += pitch) {
    // Rows 0 to 10 are read 16 bytes at a time, within the 144 of s.
    const __m128i row = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 12 * y));
    const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                     _mm_or_si128(_mm_andnot_si128(keep, row), _mm_and_si128(keep, old)));
  }
  // The last row from the 16 bytes that end with it.
  const __m128i row = _mm_srli_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 128)), 4);
  const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_or_si128(_mm_andnot_si128(keep, row), _mm_and_si128(keep, old)));
#elif defined(__aarch64__) && defined(__ARM_NEON)
  static constexpr std::uint8_t kKeep[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255};
  const uint8x16_t keep = vld1q_u8(kKeep);
  for (int y = 0; y < 11; ++y, d += pitch) {
    vst1q_u8(d, vbslq_u8(keep, vld1q_u8(d), vld1q_u8(s + 12 * y)));
  }
  // The last row from the 16 bytes that end with it.
  vst1q_u8(d, vbslq_u8(keep, vld1q_u8(d), vextq_u8(vld1q_u8(s + 128), vld1q_u8(s + 128), 4)));
#else
  Copy12x12(d, pitch, s);
#endif
}

}  // namespace quorblet::rows
