// The values the pair type's truncation is held to a cast on, natively and
// in the page's WebAssembly: zeros of either sign, halves, negatives, sums
// just below a whole number, the smallest doubles and int's two ends.
#pragma once

namespace quorblet::truncation {

inline constexpr double kCases[] = {
    0.0,   -0.0,      0.5,       -0.5,       -1.5,         12.999999999999998, 639.9999999999999,
    418.0, 1e9 + 0.7, 0x1p-1074, -0x1p-1074, 2147483647.9, -2147483648.0};

}  // namespace quorblet::truncation
