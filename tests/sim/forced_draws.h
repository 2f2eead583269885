// Generator states that make the next draws come out as a test needs them.
#pragma once

#include <cstdint>
#include <optional>

#include "sim/generator.h"

namespace quorblet::testing {

// The smallest generator value r with random(n) == v.
inline int ValueFor(int v, int n) { return static_cast<int>((static_cast<std::int64_t>(v) * 32768 + n - 1) / n); }

// A generator whose next rand() values are r1 and (when given) r2.
inline std::optional<Generator> GeneratorYielding(int r1, int r2 = -1) {
  constexpr std::uint32_t kMul = 22695477u;
  // The inverse of the multiplier modulo 2^32, by Newton's iteration.
  std::uint32_t inv = kMul;
  for (int i = 0; i < 5; ++i) inv *= 2u - kMul * inv;
  for (std::uint32_t free = 0; free < (1u << 17); ++free) {
    // The state after the first draw: bits 16..30 are r1, the rest free.
    const std::uint32_t next = (static_cast<std::uint32_t>(r1) << 16) | (free & 0xFFFFu) | ((free >> 16) << 31);
    Generator g;
    g.set_state((next - 1u) * inv);
    Generator probe = g;
    probe.rand();
    if (r2 < 0 || probe.rand() == r2) return g;
  }
  return std::nullopt;
}

}  // namespace quorblet::testing
